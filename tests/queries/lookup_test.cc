#include "queries/lookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/temp_dir.h"

namespace tovrin {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

std::string Header(const std::string& call) {
  return "You have worked " + call + " on the following bands --- grids:\n";
}

std::string Row(const std::string& band, const std::string& grid) {
  return "     " + band + " --- " + grid + "\n";
}

constexpr char kExampleLog[] =
    "Q1ABC|FN31|2M|FM|14:05:09|59\r\n"
    "Q2XYZ|FN20|6M|SSB|14:10:00|57\r\n"
    "Q1ABC|FN32|440MHZ|FM|15:00:01|55\r\n";

TEST(LookupTest, ListsBandAndGridOfEveryMatchingRecordInLogOrder) {
  TempDir dir;
  WriteFile("Q9OP.LOG", kExampleLog);
  Notice notice = Lookup("q9op", "q1abc");
  EXPECT_EQ(notice.text, Header("Q1ABC") + Row("2M", "FN31") + Row("440MHZ", "FN32"));
  EXPECT_EQ(notice.caption, "Callsign Lookup");
  EXPECT_EQ(notice.kind, NoticeKind::kPlain);
  EXPECT_FALSE(notice.beep);
  EXPECT_EQ(ReadFile("Q9OP.LOG"), kExampleLog);  // nothing written
}

TEST(LookupTest, HeaderAloneOrRealRowsOnly) {
  struct Case {
    const char* name;
    const char* log;  // nullptr: no log file
    const char* call;
    std::string expected;
  };
  const Case cases[] = {
      {"missing log", nullptr, "q1abc", Header("Q1ABC")},
      {"missing log, empty call", nullptr, "", Header("")},
      {"empty log", "", "Q1ABC", Header("Q1ABC")},
      {"no match", kExampleLog, "Q3DEF", Header("Q3DEF")},
      // Records with an empty call match an empty call; the end of the log adds no row.
      {"empty call", "|FN10|2M|FM|01:00:00|59\r\nQ1ABC|FN31|2M\r\n||70CM\r\n", "",
       Header("") + Row("2M", "FN10") + Row("70CM", "")},
      {"empty call, empty log", "", "", Header("")},
      {"exact comparison", "Q1ABC_R|FN31|2M\r\nQ1ABC|FN32|6M\r\nq1abc|FN33|2M\r\n", "Q1ABC",
       Header("Q1ABC") + Row("6M", "FN32")},
      {"longer call", "Q1ABC|FN31|2M\r\n", "Q1ABC/R", Header("Q1ABC_R")},
      {"token without separator", "Q1ABC\r\n", "Q1ABC", Header("Q1ABC") + Row("", "")},
      {"no final line end", "Q1ABC|FN31|2M\r\nQ1ABC|FN32|6M", "Q1ABC",
       Header("Q1ABC") + Row("2M", "FN31") + Row("6M", "FN32")},
      {"same row twice", "Q1ABC|FN31|2M\r\nQ1ABC|FN31|2M\r\n", "Q1ABC",
       Header("Q1ABC") + Row("2M", "FN31") + Row("2M", "FN31")},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (c.log != nullptr) WriteFile("Q9OP.LOG", c.log);
    EXPECT_EQ(Lookup("Q9OP", c.call).text, c.expected) << c.name;
  }
}

TEST(LookupTest, CutsBothTextsToNineCharactersBeforeSanitizing) {
  TempDir dir;
  WriteFile("ABCDEFGHI.LOG", "Q1ABCDEFG|FN31|2M\r\nQ1ABCDEFH|FN32|6M\r\n");
  EXPECT_EQ(Lookup("abcdefghijk", "q1abcdefg/").text, Header("Q1ABCDEFG") + Row("2M", "FN31"));
}

TEST(LookupTest, HandEditedOverlongTextIsCut) {
  TempDir dir;
  const std::string longBand(40, 'B');
  // A record whose band is too long for its field, and a token too long for the line whose
  // tail looks like a record of its own: the tail belongs to the first token and is skipped.
  WriteFile("Q9OP.LOG", "Q1ABC|FN31|" + longBand + "\r\nX|" + std::string(150, 'Y') +
                            "Q1ABC|FN99|6M\r\nQ1ABCDEFGHIJ|FN32|2M\r\n");
  EXPECT_EQ(Lookup("Q9OP", "Q1ABCDEFG").text, Header("Q1ABCDEFG") + Row("2M", "FN32"));
  EXPECT_EQ(Lookup("Q9OP", "Q1ABC").text, Header("Q1ABC") + Row("BBBBBBBBB", "FN31"));
}

// GRID00000, GRID00001, ...: a grid of the full 9 characters for each row.
std::string GridName(int i) {
  std::string digits = std::to_string(i);
  return "GRID" + std::string(5 - digits.size(), '0') + digits;
}

// A log with `rows` matching records of the longest row (band and grid of 9 characters).
void WriteLongRows(int rows) {
  std::string log;
  for (int i = 0; i < rows; ++i) {
    log += "Q1ABC|" + GridName(i) + "|BAND56789|FM|12:00:00|59\r\n";
    log += "Q2XYZ|FN20|6M|SSB|12:00:00|59\r\n";
  }
  WriteFile("Q9OP.LOG", log);
}

TEST(LookupTest, RowsThatFitTheNoticeAreAllShown) {
  TempDir dir;
  // The header for Q1ABC takes 56 characters and each row 29: 67 rows make exactly 1999.
  WriteLongRows(67);
  const std::string text = Lookup("Q9OP", "Q1ABC").text;
  EXPECT_EQ(text.size(), 1999u);
  EXPECT_EQ(text.find("more not shown"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 29), Row("BAND56789", "GRID00066"));
}

TEST(LookupTest, RowsThatDoNotFitAreCountedInTheLastLine) {
  // Whole rows in log order while they and the closing line fit in 1999 characters.
  struct Case {
    int rows;
    int shown;
  };
  for (const Case& c : {Case{68, 65}, Case{1000, 65}}) {
    TempDir dir;
    WriteLongRows(c.rows);
    std::string expected = Header("Q1ABC");
    for (int i = 0; i < c.shown; ++i) expected += Row("BAND56789", GridName(i));
    expected += "     ... and " + std::to_string(c.rows - c.shown) + " more not shown\n";
    const std::string text = Lookup("Q9OP", "Q1ABC").text;
    EXPECT_EQ(text, expected) << c.rows;
    EXPECT_LE(text.size(), 1999u) << c.rows;
  }
}

TEST(LookupTest, LogThatCannotBeReadIsAnErrorNotEmpty) {
  TempDir dir;
  mkdir("Q9OP.LOG", 0777);  // a directory is no log
  Notice notice = Lookup("Q9OP", "Q1ABC");
  EXPECT_EQ(notice.text, "Unable to open Q9OP.LOG for reading.");
  EXPECT_EQ(notice.kind, NoticeKind::kError);

  EXPECT_TRUE(testing::UnreadableLogGives(
      "Q8OP.LOG", kExampleLog, [] { return Lookup("Q8OP", "Q1ABC"); },
      Notice{"Unable to open Q8OP.LOG for reading.", "Error", NoticeKind::kError}));
}

}  // namespace
}  // namespace tovrin
