// Dates from the start date and the 15-minute rule, and local times turned into UTC by a zone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "contest/contest_dates.h"
#include "contest/contest_files.h"
#include "contest/time_zone.h"

namespace tovrin {
namespace {

int Hms(int h, int m, int s) { return (h * 60 + m) * 60 + s; }

std::string UtcText(std::int64_t utc) {
  const UtcParts parts = SplitUtc(utc);
  char clock[16];
  std::snprintf(clock, sizeof clock, " %02d:%02d:%02d", parts.hour, parts.minute, parts.second);
  return IsoDate(parts.day) + clock;
}

TEST(ContestDatesTest, ReadsRealDatesAndLogTimesOnly) {
  EXPECT_EQ(ParseIsoDate("1970-01-01"), 0);
  EXPECT_EQ(IsoDate(*ParseIsoDate("2026-06-13")), "2026-06-13");
  EXPECT_EQ(CompactDate(*ParseIsoDate("2024-02-29")), "20240229");
  EXPECT_EQ(IsoDate(*ParseIsoDate("2026-12-31") + 1), "2027-01-01");
  for (const char* bad : {"2026-02-29", "2026-13-01", "2026-06-31", "2026-6-13", "26-06-13",
                          "2026/06/13", "", "2026-06-13x", "1899-12-31"}) {
    EXPECT_FALSE(ParseIsoDate(bad).has_value()) << bad;
  }
  EXPECT_EQ(ParseLogTime("14:05:09"), Hms(14, 5, 9));
  for (const char* bad : {"24:00:00", "12:60:00", "12:00:60", "1:00:00", "12-00-00", ""}) {
    EXPECT_FALSE(ParseLogTime(bad).has_value()) << bad;
  }
}

TEST(ContestDatesTest, MoreThanFifteenMinutesBackBeginsTheNextDay) {
  DayInference days(100);
  EXPECT_EQ(days.Next(Hms(23, 50, 0)).day, 100);
  // Exactly 15 minutes back, and any smaller step, is a clock correction on the same day.
  DayInference::Step step = days.Next(Hms(23, 35, 0));
  EXPECT_EQ(step.day, 100);
  EXPECT_FALSE(step.newDay);
  step = days.Next(Hms(23, 19, 59));  // 15 minutes and 1 second before 23:35
  EXPECT_EQ(step.day, 101);
  EXPECT_TRUE(step.newDay);
  EXPECT_EQ(step.previousSeconds, Hms(23, 35, 0));
  EXPECT_EQ(days.Next(Hms(0, 5, 0)).day, 102);
  EXPECT_EQ(days.Next(Hms(18, 0, 0)).day, 102);
}

TEST(TimeZoneTest, RefusesNamesOutsideTheDatabase) {
  EXPECT_FALSE(CheckZoneName("America/New_York").has_value());
  EXPECT_FALSE(CheckZoneName("UTC").has_value());
  for (const char* bad : {"", "Mars/Olympus_Mons", "../../etc/passwd", "/etc/localtime", "America",
                          "zone.tab", "America/../UTC"}) {
    EXPECT_TRUE(CheckZoneName(bad).has_value()) << bad;
  }
}

TEST(TimeZoneTest, LocalTimesBecomeUtcByTheRulesOfTheirDate) {
  const char* before = std::getenv("TZ");
  const std::string saved = before ? before : "";
  {
    ZoneTime zone("America/New_York");
    const DayNumber june = *ParseIsoDate("2026-06-13");
    const DayNumber january = *ParseIsoDate("2026-01-17");
    EXPECT_EQ(UtcText(zone.ToUtc(june, Hms(14, 2, 11)).seconds), "2026-06-13 18:02:11");
    EXPECT_EQ(UtcText(zone.ToUtc(january, Hms(23, 59, 0)).seconds), "2026-01-18 04:59:00");

    // Spring forward, 2026-03-08: 02:30 is never on the clock; taken with the offset before.
    const DayNumber spring = *ParseIsoDate("2026-03-08");
    ZoneTime::Utc skipped = zone.ToUtc(spring, Hms(2, 30, 0));
    EXPECT_EQ(skipped.kind, ZoneTime::Kind::kSkipped);
    EXPECT_EQ(UtcText(skipped.seconds), "2026-03-08 07:30:00");
    EXPECT_EQ(zone.ToUtc(spring, Hms(1, 59, 59)).kind, ZoneTime::Kind::kNormal);
    EXPECT_EQ(UtcText(zone.ToUtc(spring, Hms(3, 0, 0)).seconds), "2026-03-08 07:00:00");

    // Fall back, 2026-11-01: 01:30 happens twice; the first (still daylight time) is taken.
    const DayNumber fall = *ParseIsoDate("2026-11-01");
    ZoneTime::Utc repeated = zone.ToUtc(fall, Hms(1, 30, 0));
    EXPECT_EQ(repeated.kind, ZoneTime::Kind::kRepeated);
    EXPECT_EQ(UtcText(repeated.seconds), "2026-11-01 05:30:00");
    EXPECT_EQ(UtcText(zone.ToUtc(fall, Hms(2, 0, 0)).seconds), "2026-11-01 07:00:00");
    EXPECT_EQ(UtcText(zone.ToUtc(fall, Hms(0, 59, 59)).seconds), "2026-11-01 04:59:59");

    const ZoneTime::Local local = zone.ToLocal(zone.ToUtc(june, Hms(23, 55, 0)).seconds);
    EXPECT_EQ(local.day, june);
    EXPECT_EQ(local.seconds, Hms(23, 55, 0));
  }
  // The zone was the command's alone: TZ is as it was.
  const char* after = std::getenv("TZ");
  EXPECT_EQ(after ? after : "", saved);
}

}  // namespace
}  // namespace tovrin
