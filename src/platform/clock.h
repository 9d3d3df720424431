#ifndef TOVRIN_PLATFORM_CLOCK_H_
#define TOVRIN_PLATFORM_CLOCK_H_

#include "log/clock.h"

namespace tovrin {

// The computer's own clock.
class SystemClock : public Clock {
 public:
  TimeOfDay Now() override;
  bool SetTimeOfDay(const TimeOfDay& time) override;
};

}  // namespace tovrin

#endif  // TOVRIN_PLATFORM_CLOCK_H_
