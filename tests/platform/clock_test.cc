#include "platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_real_time_clock.h"
#include "support/temp_dir.h"
#include "support/time_zone.h"

namespace tovrin {
namespace {

using testing::FakeRealTimeClock;
using testing::kNewYorkRules;
using testing::ScopedTimeZone;
using testing::Utc;

std::string Show(const TimeOfDay& time) {
  return std::to_string(time.hour) + ":" + std::to_string(time.minute) + ":" +
         std::to_string(time.second) + "." + std::to_string(time.hundredths);
}

// Times the clock must refuse: each field just past its range, and the 8-bit extremes.
const std::vector<TimeOfDay> kOutOfRange = {
    {24, 0, 0, 0},        {0, 60, 0, 0},  {0, 0, 60, 0},     {0, 0, 0, 100},
    {255, 255, 255, 255}, {12, 60, 0, 0}, {23, 59, 59, 100},
};

TEST(TimeOfDayRangeTest, AcceptsEveryFieldUpToItsLimitAndNothingPast) {
  EXPECT_TRUE(IsValidTimeOfDay({0, 0, 0, 0}));
  EXPECT_TRUE(IsValidTimeOfDay({23, 59, 59, 99}));
  for (const TimeOfDay& time : kOutOfRange) EXPECT_FALSE(IsValidTimeOfDay(time)) << Show(time);
}

// 2024-03-10 22:00:00 UTC.
constexpr std::time_t kSundayEvening = 1710108000;

TEST(TodayAtTest, KeepsTheDateAndSetsTheTimeOfDayToTheHundredth) {
  const ScopedTimeZone zone("UTC");
  const std::optional<timespec> target = TodayAt(kSundayEvening, {7, 8, 9, 37});
  ASSERT_TRUE(target);
  EXPECT_EQ(target->tv_sec, kSundayEvening - 22 * 3600 + 7 * 3600 + 8 * 60 + 9);
  EXPECT_EQ(target->tv_nsec, 370'000'000);
}

TEST(TodayAtTest, KeepsTheLocalDateNotTheUniversalOne) {
  // Five hours east of Greenwich, Sunday 22:00 UTC is already Monday 03:00.
  const ScopedTimeZone zone("<+05>-5");
  const std::optional<timespec> target = TodayAt(kSundayEvening, {1, 0, 0, 0});
  ASSERT_TRUE(target);
  // Monday 01:00 local is Sunday 20:00 UTC.
  EXPECT_EQ(target->tv_sec, kSundayEvening - 2 * 3600);
  EXPECT_EQ(target->tv_nsec, 0);
}

TEST(TodayAtTest, RefusesOutOfRangeTimesRatherThanCarryingIntoAnotherDay) {
  const ScopedTimeZone zone("UTC");
  for (const TimeOfDay& time : kOutOfRange) EXPECT_FALSE(TodayAt(kSundayEvening, time));
}

struct ChangeDayCase {
  const char* name;
  const char* zone;
  std::time_t now;
  TimeOfDay time;
  std::optional<std::time_t> moment;  // nothing: the local clock never reads `time` that day
};

// In New York the clocks go from 02:00 to 03:00 on 2024-03-10 and from 02:00 back to 01:00 on
// 2024-11-03, when 01:00 to 01:59 come first at UTC-4 and then again at UTC-5.
TEST(TodayAtTest, OnTheDaysTheClocksChangeSkipsTheGapAndTakesTheNearerOfTwoReadings) {
  const std::time_t springNoon = Utc(2024, 3, 10, 16, 0);
  const std::time_t fallNoon = Utc(2024, 11, 3, 17, 0);
  const ChangeDayCase cases[] = {
      {"just before the gap",
       kNewYorkRules,
       springNoon,
       {1, 59, 59, 0},
       Utc(2024, 3, 10, 6, 59, 59)},
      {"the gap starts", kNewYorkRules, springNoon, {2, 0, 0, 0}, std::nullopt},
      {"in the gap", kNewYorkRules, springNoon, {2, 30, 0, 0}, std::nullopt},
      {"the gap's last hundredth", kNewYorkRules, springNoon, {2, 59, 59, 99}, std::nullopt},
      {"just after the gap", kNewYorkRules, springNoon, {3, 0, 0, 0}, Utc(2024, 3, 10, 7, 0)},
      {"late on the short day",
       kNewYorkRules,
       springNoon,
       {23, 59, 59, 0},
       Utc(2024, 3, 11, 3, 59, 59)},
      {"before the repeat, from before it",
       kNewYorkRules,
       fallNoon,
       {0, 59, 59, 0},
       Utc(2024, 11, 3, 4, 59, 59)},
      {"repeated, now before both",
       kNewYorkRules,
       Utc(2024, 11, 3, 4, 45),
       {1, 30, 0, 0},
       Utc(2024, 11, 3, 5, 30)},
      {"repeated, now in the first",
       kNewYorkRules,
       Utc(2024, 11, 3, 5, 10),
       {1, 50, 0, 0},
       Utc(2024, 11, 3, 5, 50)},
      {"repeated, now in the second",
       kNewYorkRules,
       Utc(2024, 11, 3, 6, 10),
       {1, 30, 0, 0},
       Utc(2024, 11, 3, 6, 30)},
      {"repeated, now after both", kNewYorkRules, fallNoon, {1, 30, 0, 0}, Utc(2024, 11, 3, 6, 30)},
      {"after the repeat", kNewYorkRules, fallNoon, {2, 0, 0, 0}, Utc(2024, 11, 3, 7, 0)},
      // A zone that set its clock back without leaving daylight saving time: Moscow went from
      // UTC+4 to UTC+3 at 02:00 on 2014-10-26, so 01:00 to 01:59 came twice.
      {"repeated, no daylight saving",
       "Europe/Moscow",
       Utc(2014, 10, 25, 20, 10),
       {1, 30, 0, 0},
       Utc(2014, 10, 25, 21, 30)},
      {"repeated again, no daylight saving",
       "Europe/Moscow",
       Utc(2014, 10, 25, 22, 50),
       {1, 30, 0, 0},
       Utc(2014, 10, 25, 22, 30)},
  };
  for (const ChangeDayCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Rules written out need no zone database; a zone by name does.
    if (std::string(c.zone).find(',') == std::string::npos &&
        !std::filesystem::exists(std::filesystem::path("/usr/share/zoneinfo") / c.zone)) {
      continue;
    }
    const ScopedTimeZone zone(c.zone);
    const std::optional<timespec> target = TodayAt(c.now, c.time);
    ASSERT_EQ(target.has_value(), c.moment.has_value()) << Show(c.time);
    if (target) {
      EXPECT_EQ(target->tv_sec, *c.moment) << Show(c.time);
      EXPECT_EQ(target->tv_nsec, c.time.hundredths * 10'000'000L);
    }
  }
}

TEST(SystemClockTest, ReadsAndSetsTheLocalTimeOfDayThroughItsRealTimeClock) {
  const ScopedTimeZone zone(kNewYorkRules);
  // 2024-11-03 01:10:05.37 at UTC-5, the second time the clocks read 01:10 that day.
  FakeRealTimeClock realTime(Utc(2024, 11, 3, 6, 10, 5), 370'000'000);
  SystemClock clock(realTime);
  EXPECT_EQ(Show(clock.Now()), Show({1, 10, 5, 37}));

  // Refused before the system is asked: out of range, or never read today.
  for (const TimeOfDay& time : kOutOfRange) EXPECT_FALSE(clock.SetTimeOfDay(time)) << Show(time);
  EXPECT_TRUE(realTime.writes.empty());

  EXPECT_TRUE(clock.SetTimeOfDay({1, 30, 0, 5}));
  ASSERT_EQ(realTime.writes.size(), 1u);
  EXPECT_EQ(realTime.writes[0].tv_sec, Utc(2024, 11, 3, 6, 30));
  EXPECT_EQ(realTime.writes[0].tv_nsec, 50'000'000);
}

TEST(SystemClockTest, RefusesATimeTheClockSkipsTodayWithoutAskingTheSystem) {
  const ScopedTimeZone zone(kNewYorkRules);
  FakeRealTimeClock realTime(Utc(2024, 3, 10, 7, 15));  // 03:15 at UTC-4, just after the jump
  SystemClock clock(realTime);
  EXPECT_FALSE(clock.SetTimeOfDay({2, 30, 0, 0}));
  EXPECT_TRUE(realTime.writes.empty());
}

// Only out-of-range times, which the setter refuses before it asks the system anything, and in
// a child without root's rights, so that not even a fault in that check could move the clock.
TEST(SystemClockTest, RefusesOutOfRangeTimes) {
  const int result = testing::RunUnprivileged([] {
    SystemClock clock;
    for (std::size_t i = 0; i < kOutOfRange.size(); ++i) {
      if (clock.SetTimeOfDay(kOutOfRange[i])) return static_cast<int>(i) + 1;
    }
    return 0;
  });
  EXPECT_EQ(result, 0) << "case " << result << " was accepted (98 and up: the child failed)";
}

TEST(SystemClockTest, ReadsATimeOfDayInRange) {
  SystemClock clock;
  EXPECT_TRUE(IsValidTimeOfDay(clock.Now()));
}

}  // namespace
}  // namespace tovrin
