#ifndef TOVRIN_PLATFORM_CLOCK_H_
#define TOVRIN_PLATFORM_CLOCK_H_

#include <ctime>
#include <optional>

#include "base/clock.h"

namespace tovrin {

// True for hours 0 to 23, minutes and seconds 0 to 59 and hundredths 0 to 99.
bool IsValidTimeOfDay(const TimeOfDay& time);

// The moment of `time` on the local date of `now`, as the system clock counts it; nothing when
// `time` is out of range or the local calendar cannot place it.
std::optional<timespec> TodayAt(std::time_t now, const TimeOfDay& time);

// The computer's own clock. Setting it needs the right to do so (on Linux, CAP_SYS_TIME); when
// the system refuses, the clock stays as it was and SetTimeOfDay answers false, as it does for
// an invalid time.
class SystemClock : public Clock {
 public:
  TimeOfDay Now() override;
  bool SetTimeOfDay(const TimeOfDay& time) override;
};

}  // namespace tovrin

#endif  // TOVRIN_PLATFORM_CLOCK_H_
