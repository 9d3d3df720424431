#ifndef TOVRIN_BASE_CLOCK_H_
#define TOVRIN_BASE_CLOCK_H_

#include <cstdint>

namespace tovrin {

// A local time of day. Each field holds 8 bits, as the Set Time command reduces what the
// operator types to the lowest 8 bits of each number.
struct TimeOfDay {
  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
  std::uint8_t second = 0;
  std::uint8_t hundredths = 0;

  bool operator==(const TimeOfDay&) const = default;
};

// The one seam to the computer's clock. The program uses the system clock; tests hand in
// their own, so no test ever reads or moves the machine's clock.
class Clock {
 public:
  virtual ~Clock() = default;
  // The local time of day, to the hundredth of a second.
  virtual TimeOfDay Now() = 0;
  // Sets the time of day, keeping today's date. Refuses hours over 23, minutes or seconds over
  // 59 and hundredths over 99, a time the local clock skips today (and whatever the system
  // refuses), leaving the clock unchanged; of a time it reads twice today, the one nearest to
  // the present is set.
  virtual bool SetTimeOfDay(const TimeOfDay& time) = 0;
};

}  // namespace tovrin

#endif  // TOVRIN_BASE_CLOCK_H_
