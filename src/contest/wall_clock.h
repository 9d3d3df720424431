#ifndef TOVRIN_CONTEST_WALL_CLOCK_H_
#define TOVRIN_CONTEST_WALL_CLOCK_H_

#include <cstdint>

namespace tovrin {

// The date and time now, as UTC seconds since 1970-01-01: the seam through which the ADIF file
// gets its creation time. tovrin-cli hands in the system's clock; tests hand in their own.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual std::int64_t UnixSeconds() = 0;
};

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_WALL_CLOCK_H_
