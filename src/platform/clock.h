#ifndef TOVRIN_PLATFORM_CLOCK_H_
#define TOVRIN_PLATFORM_CLOCK_H_

#include <ctime>
#include <optional>

#include "base/clock.h"

namespace tovrin {

// True for hours 0 to 23, minutes and seconds 0 to 59 and hundredths 0 to 99.
bool IsValidTimeOfDay(const TimeOfDay& time);

// The moment, as the system clock counts it, at which the local clock reads `time` on the local
// date of `now`. Nothing when `time` is out of range or the local clock never reads it that day
// (the hour it skips when daylight saving time starts). A time it reads twice that day (the hour
// it repeats when daylight saving time ends) is taken at the reading nearest to `now`.
std::optional<timespec> TodayAt(std::time_t now, const TimeOfDay& time);

// The system's real-time clock as moments since the epoch: the seam under SystemClock. Tests
// hand in their own, so that its calendar can be tried on any day in any zone without reading
// or moving the machine's clock.
class RealTimeClock {
 public:
  virtual ~RealTimeClock() = default;
  // The current moment; nothing when the system cannot tell.
  virtual std::optional<timespec> Read() = 0;
  // Moves the clock to `moment`; false when the system refuses (it needs the right to set the
  // clock: root, or on Linux CAP_SYS_TIME), the clock then staying as it was.
  virtual bool Write(const timespec& moment) = 0;
};

// The machine's own real-time clock.
RealTimeClock& MachineRealTimeClock();

// The computer's clock in local time of day. SetTimeOfDay keeps today's date and answers false,
// changing nothing, for a time that is out of range or that does not occur today, and when the
// system refuses.
class SystemClock : public Clock {
 public:
  SystemClock() : SystemClock(MachineRealTimeClock()) {}
  explicit SystemClock(RealTimeClock& realTime) : realTime_(realTime) {}

  TimeOfDay Now() override;
  bool SetTimeOfDay(const TimeOfDay& time) override;

 private:
  RealTimeClock& realTime_;
};

}  // namespace tovrin

#endif  // TOVRIN_PLATFORM_CLOCK_H_
