#include "platform/clock.h"

#include <ctime>

namespace tovrin {

TimeOfDay SystemClock::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return {static_cast<std::uint8_t>(local.tm_hour), static_cast<std::uint8_t>(local.tm_min),
          static_cast<std::uint8_t>(local.tm_sec),
          static_cast<std::uint8_t>(now.tv_nsec / 10'000'000)};
}

bool SystemClock::SetTimeOfDay(const TimeOfDay&) { return false; }

}  // namespace tovrin
