#ifndef TOVRIN_TESTS_SUPPORT_TIME_ZONE_H_
#define TOVRIN_TESTS_SUPPORT_TIME_ZONE_H_

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace tovrin::testing {

// Puts the test process in the time zone `zone` (a value of TZ) for the object's life, then back
// in the zone it had. Only the process's idea of local time changes, never the machine's clock.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* before = std::getenv("TZ")) before_ = before;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (before_) {
      setenv("TZ", before_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> before_;
};

// New York's rules, written out so that no zone database is needed: daylight saving time from
// the second Sunday of March, 02:00, to the first Sunday of November, 02:00.
inline constexpr char kNewYorkRules[] = "EST5EDT,M3.2.0/2,M11.1.0/2";

// The moment of a date and time in UTC.
inline std::time_t Utc(int year, int month, int day, int hour, int minute, int second = 0) {
  tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  return timegm(&fields);
}

}  // namespace tovrin::testing

#endif  // TOVRIN_TESTS_SUPPORT_TIME_ZONE_H_
