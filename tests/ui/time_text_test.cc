#include "ui/time_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tovrin {
namespace {

struct ParseCase {
  std::string text;
  TimeOfDay time;
};

std::string Show(const TimeOfDay& time) {
  return std::to_string(time.hour) + ":" + std::to_string(time.minute) + ":" +
         std::to_string(time.second) + "." + std::to_string(time.hundredths);
}

TEST(ParseTimeTextTest, TakesTheConfirmedTextApart) {
  const ParseCase cases[] = {
      {"14:05:09.37", {14, 5, 9, 37}},  // the text as the dialog shows it
      {"12:30", {12, 30, 0, 0}},
      {"7", {7, 0, 0, 0}},
      {"9.5", {9, 5, 0, 0}},  // a whole number: five, not fifty
      {"12-34-56,78", {12, 34, 56, 78}},
      {"12 34 56 78", {12, 34, 56, 78}},
      {"12::30", {12, 0, 30, 0}},
      {":15", {0, 15, 0, 0}},
      {"-5", {0, 5, 0, 0}},
      {"1:2:3.4:5", {1, 2, 3, 4}},  // the fifth group is dropped
      {"", {0, 0, 0, 0}},
      {"::::", {0, 0, 0, 0}},
      {"12:256:00", {12, 0, 0, 0}},  // each value keeps its lowest 8 bits
      {"12:300", {12, 44, 0, 0}},
      {"24:00:00.00", {24, 0, 0, 0}},  // out of range: the clock refuses it, not the parser
      {"12:60", {12, 60, 0, 0}},
      {"12h34m56", {12, 34, 56, 0}},
      // Bytes above 0x7F, and even a zero byte, separate too.
      {std::string("12") + '\xE9' + "34" + '\xFF' + "56" + '\x80' + "78", {12, 34, 56, 78}},
      {std::string("12") + '\0' + "34", {12, 34, 0, 0}},
      {"12:00030", {12, 3, 0, 0}},        // a group keeps its first four digits
      {"99999999999999", {15, 0, 0, 0}},  // 9999 modulo 256
      {"1:2:3:4:5:6:7:8:9", {1, 2, 3, 4}},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(Show(ParseTimeText(c.text)), Show(c.time)) << "text \"" << c.text << "\"";
  }
}

TEST(FormatTimeTextTest, WritesTwoDigitsPerFieldAndReadsBackUnchanged) {
  EXPECT_EQ(FormatTimeText({14, 5, 9, 37}), "14:05:09.37");
  EXPECT_EQ(FormatTimeText({0, 0, 0, 0}), "00:00:00.00");
  EXPECT_EQ(FormatTimeText({23, 59, 59, 99}), "23:59:59.99");
  const TimeOfDay time{3, 7, 0, 1};
  EXPECT_EQ(ParseTimeText(FormatTimeText(time)), time);
  // Whatever a clock answers, the text fits the dialog's field.
  EXPECT_LE(FormatTimeText({255, 255, 255, 255}).size(), kTimeStringRoom - 1);
}

}  // namespace
}  // namespace tovrin
