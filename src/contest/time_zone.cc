#include "contest/time_zone.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace tovrin {
namespace {

constexpr char kTzifMagic[] = "TZif";
constexpr std::int64_t kSecondsPerHour = 3600;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0)); }

}  // namespace

std::optional<std::string> CheckZoneName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    return "not a zone of the time-zone database";
  }
  const std::string path = std::string(kZoneDirectory) + "/" + std::string(name);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return "no such zone in " + std::string(kZoneDirectory);
  struct stat info;
  char magic[4] = {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  const bool tzif = regular && ::read(fd, magic, sizeof magic) == sizeof magic &&
                    std::memcmp(magic, kTzifMagic, sizeof magic) == 0;
  ::close(fd);
  if (!tzif) return "not a zone of the time-zone database";
  return std::nullopt;
}

ZoneTime::ZoneTime(std::string zone) : zone_(std::move(zone)) {
  if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
  if (!zone_.empty()) {
    // The leading ":" makes the C library read the file, never take the name as a rule string.
    ::setenv("TZ", (":" + std::string(kZoneDirectory) + "/" + zone_).c_str(), 1);
  }
  ::tzset();
}

ZoneTime::~ZoneTime() {
  if (!zone_.empty()) {
    if (savedTz_) {
      ::setenv("TZ", savedTz_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
  }
  ::tzset();
}

std::string ZoneTime::Name() const { return zone_.empty() ? "the machine's time zone" : zone_; }

long ZoneTime::OffsetAt(std::int64_t utc) const {
  const std::time_t at = static_cast<std::time_t>(utc);
  struct tm local;
  if (::localtime_r(&at, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

// `local` is the local date and time counted as if it were UTC. The offsets a day before and a
// day after are the candidates; a candidate holds when the instant it gives has that offset.
ZoneTime::Utc ZoneTime::Convert(std::int64_t local) const {
  const long before = OffsetAt(local - kSecondsPerDay);
  const long after = OffsetAt(local + kSecondsPerDay);
  const bool beforeHolds = OffsetAt(local - before) == before;
  const bool afterHolds = before != after && OffsetAt(local - after) == after;
  if (beforeHolds && afterHolds) {
    const std::int64_t first = std::min(local - before, local - after);
    return {first, Kind::kRepeated};
  }
  if (beforeHolds) return {local - before, Kind::kNormal};
  if (afterHolds) return {local - after, Kind::kNormal};
  return {local - before, Kind::kSkipped};
}

ZoneTime::Utc ZoneTime::ToUtcOfHour(std::int64_t local) {
  const std::int64_t hour = FloorDiv(local, kSecondsPerHour);
  if (hour != cachedHour_) {
    cachedHour_ = hour;
    cachedStart_ = hour * kSecondsPerHour;
    const Utc first = Convert(hour * kSecondsPerHour);
    const Utc last = Convert(hour * kSecondsPerHour + kSecondsPerHour - 1);
    const long firstOffset = static_cast<long>(hour * kSecondsPerHour - first.seconds);
    const long lastOffset =
        static_cast<long>(hour * kSecondsPerHour + kSecondsPerHour - 1 - last.seconds);
    cachedPlain_ =
        first.kind == Kind::kNormal && last.kind == Kind::kNormal && firstOffset == lastOffset;
    cachedOffset_ = firstOffset;
  }
  if (cachedPlain_) return {local - cachedOffset_, Kind::kNormal};
  return Convert(local);
}

ZoneTime::Local ZoneTime::ToLocal(std::int64_t utc) {
  const std::int64_t local = utc + OffsetAt(utc);
  const DayNumber day = FloorDiv(local, kSecondsPerDay);
  return {day, static_cast<int>(local - day * kSecondsPerDay)};
}

}  // namespace tovrin
