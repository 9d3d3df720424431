#ifndef TOVRIN_TESTS_SUPPORT_FAKE_CLOCK_H_
#define TOVRIN_TESTS_SUPPORT_FAKE_CLOCK_H_

#include <vector>

#include "base/clock.h"

namespace tovrin::testing {

// A clock that tells the time it is given and records every time it is asked to set.
class FakeClock : public Clock {
 public:
  explicit FakeClock(TimeOfDay now = {14, 5, 9, 37}) : now_(now) {}
  TimeOfDay Now() override {
    ++reads;
    return now_;
  }
  bool SetTimeOfDay(const TimeOfDay& time) override {
    set_requests.push_back(time);
    return time.hour < 24 && time.minute < 60 && time.second < 60 && time.hundredths < 100;
  }
  void Advance(TimeOfDay now) { now_ = now; }

  int reads = 0;
  std::vector<TimeOfDay> set_requests;

 private:
  TimeOfDay now_;
};

}  // namespace tovrin::testing

#endif  // TOVRIN_TESTS_SUPPORT_FAKE_CLOCK_H_
