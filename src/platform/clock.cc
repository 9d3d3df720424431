#include "platform/clock.h"

#include <cstdint>

namespace tovrin {

namespace {

constexpr long kNanosecondsPerHundredth = 10'000'000;

}  // namespace

bool IsValidTimeOfDay(const TimeOfDay& time) {
  return time.hour <= 23 && time.minute <= 59 && time.second <= 59 && time.hundredths <= 99;
}

std::optional<timespec> TodayAt(std::time_t now, const TimeOfDay& time) {
  if (!IsValidTimeOfDay(time)) return std::nullopt;
  tm local{};
  if (localtime_r(&now, &local) == nullptr) return std::nullopt;
  local.tm_hour = time.hour;
  local.tm_min = time.minute;
  local.tm_sec = time.second;
  // Let the calendar decide whether daylight saving time holds at the new time of day.
  local.tm_isdst = -1;
  const std::time_t seconds = mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  timespec target{};
  target.tv_sec = seconds;
  target.tv_nsec = time.hundredths * kNanosecondsPerHundredth;
  return target;
}

TimeOfDay SystemClock::Now() {
  timespec now{};
  tm local{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0 || localtime_r(&now.tv_sec, &local) == nullptr) {
    return {};
  }
  return {static_cast<std::uint8_t>(local.tm_hour), static_cast<std::uint8_t>(local.tm_min),
          static_cast<std::uint8_t>(local.tm_sec),
          static_cast<std::uint8_t>(now.tv_nsec / kNanosecondsPerHundredth)};
}

bool SystemClock::SetTimeOfDay(const TimeOfDay& time) {
  // Refuse an invalid time before asking the system anything: mktime would carry 24:00 into
  // tomorrow, and the system would take it.
  if (!IsValidTimeOfDay(time)) return false;
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
  const std::optional<timespec> target = TodayAt(now.tv_sec, time);
  if (!target) return false;
  // Without the right to set the clock this fails with EPERM and changes nothing.
  return clock_settime(CLOCK_REALTIME, &*target) == 0;
}

}  // namespace tovrin
