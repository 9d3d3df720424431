#include "log/appending_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "base/read_problem.h"
#include "base/text_file.h"
#include "support/temp_dir.h"

namespace tovrin {
namespace {

using namespace std::chrono_literals;
using testing::ReadFile;
using testing::WriteFile;

constexpr char kBusy[] =
    "Q1ABC.LOG is in use by another copy of Tovrin, which has held it for 10 seconds. Nothing "
    "was changed; try again.";

// A copy that holds the log too long: the appending command gives up with a clear notice and
// writes nothing, and a reading one tells the same instead of answering from a log in flux.
TEST(AppendingLogTest, ALogHeldElsewhereIsWaitedForThenGivenUp) {
  testing::TempDir dir;
  WriteFile("Q1ABC.LOG", "A|B\r\n");
  AppendingLog holder("Q1ABC.LOG");
  ASSERT_EQ(holder.Open(), std::nullopt);

  AppendingLog second("Q1ABC.LOG");
  EXPECT_EQ(second.Open(20ms), (Notice{kBusy, "Error", NoticeKind::kError}));
  EXPECT_EQ(second.Append("C|D\n"), std::nullopt);

  TextReader reader;
  EXPECT_FALSE(reader.Open("Q1ABC.LOG", LockKind::kShared, 20ms));
  EXPECT_TRUE(reader.lock_busy());
  EXPECT_EQ(LogReadProblem(reader, "Q1ABC.LOG"), (Notice{kBusy, "Error", NoticeKind::kError}));
  EXPECT_EQ(ReadFile("Q1ABC.LOG"), "A|B\r\n");
}

TEST(AppendingLogTest, ReadersShareTheLogAndKeepAnAppendOut) {
  testing::TempDir dir;
  WriteFile("Q1ABC.LOG", "A|B\r\n");
  TextReader first("Q1ABC.LOG", LockKind::kShared);
  TextReader second;
  EXPECT_TRUE(second.Open("Q1ABC.LOG", LockKind::kShared, 20ms));
  AppendingLog writer("Q1ABC.LOG");
  EXPECT_NE(writer.Open(20ms), std::nullopt);
}

TEST(AppendingLogTest, AppendsAfterALineEndAndReadsBackWhereItWrote) {
  testing::TempDir dir;
  WriteFile("Q1ABC.LOG", "A|B");
  AppendingLog log("Q1ABC.LOG");
  ASSERT_EQ(log.Open(), std::nullopt);
  const std::optional<std::uint64_t> start = log.Append("C|D\nE|F\n");
  ASSERT_EQ(start, 5u);
  EXPECT_EQ(log.Holds(*start, "C|D\r\nE|F\r\n"), true);
  EXPECT_EQ(log.Holds(*start, "C|X"), false);
  EXPECT_EQ(ReadFile("Q1ABC.LOG"), "A|B\r\nC|D\r\nE|F\r\n");

  // The reader goes through the locked file from its first byte, each time it is asked for.
  for (int pass = 0; pass < 2; ++pass) {
    TextReader& reader = log.Reader();
    char line[16];
    int tokens = 0;
    while (reader.ReadToken(line)) ++tokens;
    EXPECT_EQ(tokens, 3);
    EXPECT_EQ(LogReadProblem(reader, log.name()), std::nullopt);
  }
}

}  // namespace
}  // namespace tovrin
