#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tovrin {
namespace {

// Times the clock must refuse: each field just past its range, and the 8-bit extremes.
const std::vector<TimeOfDay> kOutOfRange = {
    {24, 0, 0, 0},        {0, 60, 0, 0},  {0, 0, 60, 0},     {0, 0, 0, 100},
    {255, 255, 255, 255}, {12, 60, 0, 0}, {23, 59, 59, 100},
};

TEST(TimeOfDayRangeTest, AcceptsEveryFieldUpToItsLimitAndNothingPast) {
  EXPECT_TRUE(IsValidTimeOfDay({0, 0, 0, 0}));
  EXPECT_TRUE(IsValidTimeOfDay({23, 59, 59, 99}));
  for (const TimeOfDay& time : kOutOfRange) {
    EXPECT_FALSE(IsValidTimeOfDay(time)) << int{time.hour} << ":" << int{time.minute} << ":"
                                         << int{time.second} << "." << int{time.hundredths};
  }
}

// Runs each test in a time zone of its own and puts the machine's back afterwards.
class TodayAtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* zone = std::getenv("TZ")) saved_ = zone;
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  static void UseZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

// 2024-03-10 22:00:00 UTC.
constexpr std::time_t kSundayEvening = 1710108000;

TEST_F(TodayAtTest, KeepsTheDateAndSetsTheTimeOfDayToTheHundredth) {
  UseZone("UTC");
  const std::optional<timespec> target = TodayAt(kSundayEvening, {7, 8, 9, 37});
  ASSERT_TRUE(target);
  EXPECT_EQ(target->tv_sec, kSundayEvening - 22 * 3600 + 7 * 3600 + 8 * 60 + 9);
  EXPECT_EQ(target->tv_nsec, 370'000'000);
}

TEST_F(TodayAtTest, KeepsTheLocalDateNotTheUniversalOne) {
  // Five hours east of Greenwich, Sunday 22:00 UTC is already Monday 03:00.
  UseZone("<+05>-5");
  const std::optional<timespec> target = TodayAt(kSundayEvening, {1, 0, 0, 0});
  ASSERT_TRUE(target);
  // Monday 01:00 local is Sunday 20:00 UTC.
  EXPECT_EQ(target->tv_sec, kSundayEvening - 2 * 3600);
  EXPECT_EQ(target->tv_nsec, 0);
}

TEST_F(TodayAtTest, RefusesOutOfRangeTimesRatherThanCarryingIntoAnotherDay) {
  UseZone("UTC");
  for (const TimeOfDay& time : kOutOfRange) EXPECT_FALSE(TodayAt(kSundayEvening, time));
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
