#include "platform/clock.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace tovrin {

namespace {

constexpr long kNanosecondsPerHundredth = 10'000'000;
constexpr std::time_t kSecondsPerDay = std::time_t{24} * 60 * 60;
// The local clock's offsets from UTC are looked for this often around a day: no zone keeps an
// offset for less than a quarter of an hour.
constexpr std::time_t kOffsetProbeStep = std::time_t{15} * 60;

class MachineClock : public RealTimeClock {
 public:
  std::optional<timespec> Read() override {
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0) return std::nullopt;
    return now;
  }
  bool Write(const timespec& moment) override {
    // Without the right to set the clock this fails with EPERM and changes nothing.
    return clock_settime(CLOCK_REALTIME, &moment) == 0;
  }
};

bool SameReading(const tm& a, const tm& b) {
  return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
         a.tm_hour == b.tm_hour && a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

// Every moment at which the local clock reads `reading`: none in the gap of a clock that jumps
// ahead, two in the hour that a clock set back runs twice. Each is the reading taken as UTC less
// one of the offsets the zone has around that day, where the local clock reads it back.
std::vector<std::time_t> MomentsReading(const tm& reading) {
  tm asUniversal = reading;
  const std::time_t naive = timegm(&asUniversal);
  std::vector<long> offsets;
  for (std::time_t probe = naive - kSecondsPerDay; probe <= naive + kSecondsPerDay;
       probe += kOffsetProbeStep) {
    tm local{};
    if (localtime_r(&probe, &local) == nullptr) continue;
    bool known = false;
    for (const long offset : offsets) known = known || offset == local.tm_gmtoff;
    if (!known) offsets.push_back(local.tm_gmtoff);
  }
  std::vector<std::time_t> moments;
  for (const long offset : offsets) {
    const std::time_t moment = naive - offset;
    tm local{};
    if (localtime_r(&moment, &local) == nullptr || !SameReading(local, reading)) continue;
    bool known = false;
    for (const std::time_t seen : moments) known = known || seen == moment;
    if (!known) moments.push_back(moment);
  }
  return moments;
}

}  // namespace

bool IsValidTimeOfDay(const TimeOfDay& time) {
  return time.hour <= 23 && time.minute <= 59 && time.second <= 59 && time.hundredths <= 99;
}

std::optional<timespec> TodayAt(std::time_t now, const TimeOfDay& time) {
  if (!IsValidTimeOfDay(time)) return std::nullopt;
  tm reading{};
  if (localtime_r(&now, &reading) == nullptr) return std::nullopt;
  reading.tm_hour = time.hour;
  reading.tm_min = time.minute;
  reading.tm_sec = time.second;
  const std::vector<std::time_t> moments = MomentsReading(reading);
  if (moments.empty()) return std::nullopt;
  // On the day the clock is set back, the operator means the reading closest to the present:
  // correcting a clock is a small step, not an hour's.
  std::time_t nearest = moments.front();
  for (const std::time_t moment : moments) {
    if (std::llabs(moment - now) < std::llabs(nearest - now)) nearest = moment;
  }
  timespec target{};
  target.tv_sec = nearest;
  target.tv_nsec = time.hundredths * kNanosecondsPerHundredth;
  return target;
}

RealTimeClock& MachineRealTimeClock() {
  static MachineClock machine;
  return machine;
}

TimeOfDay SystemClock::Now() {
  const std::optional<timespec> now = realTime_.Read();
  tm local{};
  if (!now || localtime_r(&now->tv_sec, &local) == nullptr) return {};
  return {static_cast<std::uint8_t>(local.tm_hour), static_cast<std::uint8_t>(local.tm_min),
          static_cast<std::uint8_t>(local.tm_sec),
          static_cast<std::uint8_t>(now->tv_nsec / kNanosecondsPerHundredth)};
}

bool SystemClock::SetTimeOfDay(const TimeOfDay& time) {
  // Refuse an invalid time before asking the system anything: the calendar would carry 24:00
  // into tomorrow, and the system would take it.
  if (!IsValidTimeOfDay(time)) return false;
  const std::optional<timespec> now = realTime_.Read();
  if (!now) return false;
  const std::optional<timespec> target = TodayAt(now->tv_sec, time);
  if (!target) return false;
  return realTime_.Write(*target);
}

}  // namespace tovrin
