#ifndef TOVRIN_CONTEST_CONTEST_DATES_H_
#define TOVRIN_CONTEST_CONTEST_DATES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin {

// A day of the (proleptic Gregorian) calendar, counted from 1970-01-01 = 0.
using DayNumber = std::int64_t;
inline constexpr int kSecondsPerDay = 86'400;

// "YYYY-MM-DD" (a real date, years 1900 to 9999), or nullopt.
std::optional<DayNumber> ParseIsoDate(std::string_view text);
DayNumber DayOf(int year, int month, int day);
std::string IsoDate(DayNumber day);      // "2026-06-13"
std::string CompactDate(DayNumber day);  // "20260613", as ADIF writes it

// "HH:MM:SS" as the Log command writes the time, to seconds of the day; nullopt for anything
// else (only a hand-edited log holds it).
std::optional<int> ParseLogTime(std::string_view text);
std::string LogTime(int seconds);  // "14:05:09"

// The log keeps only the local time of day, in log order. Record 1 is on the start date; a
// record more than 15 minutes earlier than the record before it begins the next day, while a
// smaller step back is a clock correction on the same day.
class DayInference {
 public:
  explicit DayInference(DayNumber start) : day_(start) {}

  // The day of the next record (with a valid time), and whether it began a new day.
  struct Step {
    DayNumber day;
    bool newDay;
    int previousSeconds;  // the time of the record before, when newDay
  };
  Step Next(int seconds) {
    Step step{day_, false, 0};
    if (previous_ && seconds < *previous_ - kCorrectionSeconds) {
      step.day = ++day_;
      step.newDay = true;
      step.previousSeconds = *previous_;
    }
    previous_ = seconds;
    return step;
  }
  DayNumber day() const { return day_; }

  static constexpr int kCorrectionSeconds = 15 * 60;

 private:
  DayNumber day_;
  std::optional<int> previous_;
};

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_CONTEST_DATES_H_
