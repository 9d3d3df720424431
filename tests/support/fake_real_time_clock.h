#ifndef TOVRIN_TESTS_SUPPORT_FAKE_REAL_TIME_CLOCK_H_
#define TOVRIN_TESTS_SUPPORT_FAKE_REAL_TIME_CLOCK_H_

#include <ctime>
#include <optional>
#include <vector>

#include "platform/clock.h"

namespace tovrin::testing {

// The seam under SystemClock, standing at one moment and recording every moment it is asked to
// move to, so that SystemClock's calendar is tried without touching the machine's clock.
class FakeRealTimeClock : public RealTimeClock {
 public:
  explicit FakeRealTimeClock(std::time_t now, long nanoseconds = 0) : now_{now, nanoseconds} {}
  std::optional<timespec> Read() override { return now_; }
  bool Write(const timespec& moment) override {
    writes.push_back(moment);
    return true;
  }

  std::vector<timespec> writes;

 private:
  timespec now_;
};

}  // namespace tovrin::testing

#endif  // TOVRIN_TESTS_SUPPORT_FAKE_REAL_TIME_CLOCK_H_
