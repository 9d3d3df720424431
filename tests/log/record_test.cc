#include "log/record.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace tovrin {
namespace {

TEST(LegalStringTest, UpperCasesLettersAndTurnsEverythingElseIntoUnderscores) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"ab/p 1", "AB_P_1"},
      {"Q1abc ", "Q1ABC_"},  // nothing is trimmed
      {"a-b.c|d", "A_B_C_D"},
      {std::string("\x80\xe9\xff\t\n", 5), "_____"},
      {std::string("x\0y", 3), "X_Y"},
      {"AZaz09", "AZAZ09"},
      {"", ""},
  };
  for (auto& c : cases) {
    std::string text = c.in;
    LegalString(text);
    EXPECT_EQ(text, c.out) << "input: " << c.in;
  }
}

TEST(RecordTest, ControlsAreCutToTheirRoomAndNamesAreCallsignPlusExtension) {
  EXPECT_EQ(CutToRoom("Q1ABCDEFGHIJ", kCallSignRoom), "Q1ABCDEFG");
  EXPECT_EQ(CutToRoom("5999", kSignalRoom), "599");
  EXPECT_EQ(CutToRoom("", kFieldRoom), "");
  EXPECT_EQ(FileName("Q1ABCDEFG", kLogExtension), "Q1ABCDEFG.LOG");
  EXPECT_EQ(FileName("", kLogExtension), ".LOG");
}

TEST(SplitFieldsTest, SeparatorsNumberTheFieldsAndExtrasAreDropped) {
  struct Case {
    std::string token;
    RecordFields fields;
  } cases[] = {
      {"TEST1|FN12|2M|FM|14:05:09|59", {"TEST1", "FN12", "2M", "FM", "14:05:09", "59"}},
      {"LONE", {"LONE", "", "", "", "", ""}},
      {"A||C", {"A", "", "C", "", "", ""}},
      {"1|2|3|4|5|6|7|8", {"1", "2", "3", "4", "5", "6"}},
      {"|||||", {"", "", "", "", "", ""}},
      {"", {"", "", "", "", "", ""}},
  };
  for (auto& c : cases) EXPECT_EQ(SplitFields(c.token), c.fields) << c.token;
  EXPECT_EQ(CutField("ABCDEFGHIJKL"), "ABCDEFGHI");
}

TEST(CountContactsTest, CountsTokensAndAMissingLogIsZero) {
  testing::TempDir dir;
  EXPECT_EQ(CountContacts("Q1ABC"), 0);
  testing::WriteFile("Q1ABC.LOG", "A|B\r\n\r\n  C|D|E\r\nsplit 9\r\nlast");
  EXPECT_EQ(CountContacts("Q1ABC"), 5);
  testing::WriteFile(".LOG", "X\r\n");
  EXPECT_EQ(CountContacts(""), 1);
}

}  // namespace
}  // namespace tovrin
