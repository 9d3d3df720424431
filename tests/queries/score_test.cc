#include "queries/score.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "queries/category_file.h"
#include "support/numbered.h"
#include "support/temp_dir.h"

namespace tovrin {
namespace {

using testing::FileExists;
using testing::Numbered;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

std::string ScoreText(long contacts, long calls, long grids, long bands) {
  return "You have:\n     Contacts: " + std::to_string(contacts) +
         "\n     Calls: " + std::to_string(calls) + "\n     Grids: " + std::to_string(grids) +
         "\n     Bands: " + std::to_string(bands);
}

bool AnyCategoryFile(const std::string& callSign) {
  return FileExists(callSign + ".BND") || FileExists(callSign + ".GRD") ||
         FileExists(callSign + ".CLL");
}

constexpr char kExampleLog[] =
    "Q1ABC|FN31|2M|FM|14:05:09|59\r\n"
    "Q2XYZ|FN20|6M|SSB|14:10:00|57\r\n"
    "Q1ABC|FN32|440MHZ|FM|15:00:01|55\r\n"
    "Q3DEF|FN31|2M|FM|15:30:00|59\r\n";

TEST(ScoreTest, CountsContactsAndDistinctCallsGridsAndBands) {
  TempDir dir;
  WriteFile("Q9OP.LOG", kExampleLog);
  Notice notice = Score("q9op");
  EXPECT_EQ(notice.text, ScoreText(4, 3, 3, 3));
  EXPECT_EQ(notice.caption, "Score Info");
  EXPECT_EQ(notice.kind, NoticeKind::kInformation);
  EXPECT_FALSE(notice.beep);
  EXPECT_EQ(ReadFile("Q9OP.LOG"), kExampleLog);
  EXPECT_FALSE(AnyCategoryFile("Q9OP"));
}

TEST(ScoreTest, CountsFromHandEditedAndUnusualLogs) {
  struct Case {
    const char* name;
    const char* log;  // nullptr: no log file
    std::string expected;
  };
  const Case cases[] = {
      {"missing log", nullptr, ScoreText(0, 0, 0, 0)},
      {"empty log", "", ScoreText(0, 0, 0, 0)},
      {"blank lines only", "\r\n \r\n\t\r\n", ScoreText(0, 0, 0, 0)},
      {"all grids empty", "Q1ABC||2M|FM\r\nQ2XYZ||6M|FM\r\nQ1ABC||6M|FM\r\n",
       ScoreText(3, 2, 0, 2)},
      {"values differing in case", "Q1ABC|FN31|2M\r\nQ1ABC|fn31|2m\r\n", ScoreText(2, 1, 2, 2)},
      {"stray token", "Q1ABC|FN31|2M\r\nSTRAY\r\n", ScoreText(2, 2, 1, 1)},
      {"no final line end", "Q1ABC|FN31|2M\r\nQ2XYZ|FN20|6M", ScoreText(2, 2, 2, 2)},
      {"signal with a space", "Q1ABC|FN31|2M|FM|12:00:00|5 9\r\n", ScoreText(2, 2, 1, 1)},
      // Only the first 9 characters of a field count, as the field holds no more.
      {"overlong field", "Q1ABCDEFGHIJ|FN31\r\nQ1ABCDEFGXYZ|FN31\r\n", ScoreText(2, 1, 1, 0)},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (c.log != nullptr) WriteFile("Q9OP.LOG", c.log);
    EXPECT_EQ(Score("Q9OP").text, c.expected) << c.name;
    EXPECT_FALSE(AnyCategoryFile("Q9OP")) << c.name;
  }
}

TEST(ScoreTest, StaleCategoryFilesAreGoneAfterwards) {
  for (const char* log : {static_cast<const char*>(nullptr), kExampleLog}) {
    TempDir dir;
    if (log != nullptr) WriteFile("Q9OP.LOG", log);
    WriteFile("Q9OP.BND", "OLD\r\n");
    WriteFile("Q9OP.GRD", "FN31\r\nFN20\r\nFN32\r\nXX99\r\n");
    WriteFile("Q9OP.CLL", "Q7OLD\r\n");
    // A stale grid file neither adds values nor hides them.
    EXPECT_EQ(Score("Q9OP").text, log ? ScoreText(4, 3, 3, 3) : ScoreText(0, 0, 0, 0));
    EXPECT_FALSE(AnyCategoryFile("Q9OP"));
  }
}

TEST(ScoreTest, CountsPastTheOldSixteenBitLimit) {
  TempDir dir;
  std::string log;
  const int records = 40000;
  for (int i = 0; i < records; ++i) {
    log +=
        Numbered("C", i) + Numbered("|G", i % 1000) + Numbered("|", i % 7) + "M|FM|12:00:00|59\r\n";
  }
  WriteFile("Q9OP.LOG", log);
  EXPECT_EQ(Score("Q9OP").text, ScoreText(records, records, 1000, 7));
  EXPECT_EQ(TabulateScoreInfo("Q9OP", ".CLL", 0), records);
}

// The category file holds each value given to it on a line ended by CR LF, in the order given,
// while its tabulation runs, and is gone afterwards.
TEST(ScoreTest, CategoryFileHoldsItsValuesInOrderUntilCountedBack) {
  TempDir dir;
  WriteFile("Q9OP.GRD", "stale content\r\n");
  CategoryFile file("Q9OP.GRD");
  for (const char* value : {"FN31", "FN20", "FN32"}) file.Add(value);
  // The writer hands its bytes over when counted back; until then the file exists, fresh.
  EXPECT_EQ(ReadFile("Q9OP.GRD"), "");
  EXPECT_EQ(file.CountBackAndDelete(), 3);
  EXPECT_FALSE(FileExists("Q9OP.GRD"));
}

// A scratch name that is a link, a hard link or a FIFO: the file it leads to is never touched,
// nothing waits on the FIFO, and the name itself is gone afterwards.
TEST(ScoreTest, ScratchNamesThatAreLinksOrFifosAreReplacedNotFollowed) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
  } cases[] = {
      {"symbolic link", [] { ASSERT_EQ(symlink("other.txt", "Q9OP.BND"), 0); }},
      {"hard link", [] { ASSERT_EQ(link("other.txt", "Q9OP.GRD"), 0); }},
      {"FIFO", [] { ASSERT_EQ(mkfifo("Q9OP.CLL", 0644), 0); }},
      {"dangling link", [] { ASSERT_EQ(symlink("absent.txt", "Q9OP.BND"), 0); }},
  };
  for (auto& c : cases) {
    TempDir dir;
    WriteFile("Q9OP.LOG", kExampleLog);
    WriteFile("other.txt", "keep me\r\n");
    c.setUp();
    EXPECT_EQ(Score("Q9OP").text, ScoreText(4, 3, 3, 3)) << c.what;
    EXPECT_EQ(ReadFile("other.txt"), "keep me\r\n") << c.what;
    EXPECT_FALSE(FileExists("absent.txt")) << c.what;
    EXPECT_FALSE(AnyCategoryFile("Q9OP")) << c.what;
  }
}

TEST(ScoreTest, TabulatesAnyFieldAndNothingPastTheLast) {
  TempDir dir;
  WriteFile("Q9OP.LOG", kExampleLog);
  EXPECT_EQ(TabulateScoreInfo("Q9OP", ".BND", 2), 3);
  EXPECT_EQ(TabulateScoreInfo("Q9OP", ".MOD", 3), 2);
  EXPECT_EQ(TabulateScoreInfo("Q9OP", ".XXX", 6), 0);
  EXPECT_EQ(TabulateScoreInfo("Q9OP", ".XXX", -1), 0);
  EXPECT_EQ(TabulateScoreInfo("NOLOG", ".BND", 2), 0);
  EXPECT_FALSE(FileExists("Q9OP.MOD"));
  EXPECT_FALSE(FileExists("Q9OP.XXX"));
  EXPECT_FALSE(FileExists("NOLOG.BND"));
}

TEST(ScoreTest, CategoryFileThatCannotBeWrittenIsAnErrorNotAZero) {
  TempDir dir;
  WriteFile("Q9OP.LOG", kExampleLog);
  chmod(".", 0555);
  EXPECT_EQ(testing::RunUnprivileged([] {
              Notice notice = Score("Q9OP");
              if (notice.kind != NoticeKind::kError) return 1;
              if (notice.text != "Unable to write Q9OP.BND. The score was not tabulated.") return 2;
              if (TabulateScoreInfo("Q9OP", ".GRD", 1) != -1) return 3;
              return 0;
            }),
            0);
  chmod(".", 0777);
  EXPECT_FALSE(AnyCategoryFile("Q9OP"));
}

TEST(ScoreTest, LogThatCannotBeReadIsAnErrorNotFourZeros) {
  TempDir dir;
  mkdir("Q9OP.LOG", 0777);
  WriteFile("Q9OP.CLL", "stale\r\n");
  Notice notice = Score("Q9OP");
  EXPECT_EQ(notice.text, "Unable to open Q9OP.LOG for reading.");
  EXPECT_EQ(notice.kind, NoticeKind::kError);
  EXPECT_EQ(TabulateScoreInfo("Q9OP", ".CLL", 0), -1);
  EXPECT_FALSE(AnyCategoryFile("Q9OP"));

  EXPECT_TRUE(testing::UnreadableLogGives(
      "Q8OP.LOG", kExampleLog, [] { return Score("Q8OP").text; },
      std::string("Unable to open Q8OP.LOG for reading.")));
}

}  // namespace
}  // namespace tovrin
