#ifndef TOVRIN_CONTEST_TIME_ZONE_H_
#define TOVRIN_CONTEST_TIME_ZONE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "contest/contest_dates.h"

namespace tovrin {

// Where the system's time-zone database lives.
inline constexpr char kZoneDirectory[] = "/usr/share/zoneinfo";

// Whether `name` is a zone of the system's database ("America/New_York"): nullopt when it is, or
// what is wrong with it. Only names inside the database are taken (no "..", no absolute path),
// and only files that are compiled zones (TZif).
std::optional<std::string> CheckZoneName(std::string_view name);

// Local dates and times of one zone turned into UTC and back, by the zone's own rules for each
// date (daylight saving included), as the C library applies them.
//
// The C library knows one zone at a time: the one TZ names. A ZoneTime sets TZ to its zone for
// its own life and puts back what was there (or its absence) when it goes, so nothing outside
// the command that uses it sees another zone. The program has one thread, so no other code reads
// the time while TZ is changed. Reading the zone files ourselves would mean a second, untested
// copy of the C library's rules.
class ZoneTime {
 public:
  // `zone` empty: the machine's own zone (TZ as it stands, else /etc/localtime).
  explicit ZoneTime(std::string zone);
  ~ZoneTime();
  ZoneTime(const ZoneTime&) = delete;
  ZoneTime& operator=(const ZoneTime&) = delete;

  // The zone's name for the operator: the name given, or "the machine's time zone".
  std::string Name() const;

  enum class Kind {
    kNormal,
    kSkipped,   // the time does not exist (clocks went forward): taken with the offset before
    kRepeated,  // the time happens twice (clocks went back): taken as the first
  };
  struct Utc {
    std::int64_t seconds;  // since 1970-01-01 00:00 UTC
    Kind kind;
  };
  Utc ToUtc(DayNumber day, int secondsOfDay) {
    // Inline for the hour already worked out, which holds nearly every record of a log.
    const std::int64_t local = day * kSecondsPerDay + secondsOfDay;
    if (cachedPlain_ && local - cachedStart_ >= 0 && local - cachedStart_ < kHourSeconds) {
      return {local - cachedOffset_, Kind::kNormal};
    }
    return ToUtcOfHour(local);
  }

  struct Local {
    DayNumber day;
    int seconds;
  };
  Local ToLocal(std::int64_t utc);

 private:
  static constexpr std::int64_t kHourSeconds = 3600;
  Utc ToUtcOfHour(std::int64_t local);
  long OffsetAt(std::int64_t utc) const;
  Utc Convert(std::int64_t local) const;

  std::string zone_;
  std::optional<std::string> savedTz_;
  // Consecutive records mostly share an hour; its offset is kept while the hour has no change.
  std::int64_t cachedHour_ = INT64_MIN;
  std::int64_t cachedStart_ = 0;  // the first second of cachedHour_, local
  long cachedOffset_ = 0;
  bool cachedPlain_ = false;
};

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_TIME_ZONE_H_
