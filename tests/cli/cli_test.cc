// What tovrin-cli makes of its arguments and of a standard output that cannot be written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/process.h"
#include "support/temp_dir.h"

namespace tovrin {
namespace {

using testing::ReadFile;
using testing::RunProgram;
using testing::TempDir;

TEST(CliTest, ArgumentsAreReadInTheLocaleAndStoredAsTheWindowStoresThem) {
  TempDir dir;
  const testing::ProcessResult result =
      RunProgram({TOVRIN_CLI, "log", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "q9", "a", "b",
                  "c", "\xc3\xa9\xc3\xa9\xc3\xa9"},
                 {{"LC_ALL", "C.UTF-8"}});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ReadFile("_____.LOG").substr(0, 9), "Q9|A|B|C|");
  EXPECT_TRUE(ReadFile("_____.LOG").ends_with("|\xe9\xe9\xe9\r\n"));

  // Cut to the window's limits: 8 for the callsign and the call, 5 for the grid, 3 for the
  // signal; a character outside ISO-8859-1 is "?"; band and mode keep 9.
  const testing::ProcessResult cut = RunProgram(
      {TOVRIN_CLI, "log", "abcdefghijk", "callsign99", "fn12ab", "1296mhzband", "packetmode",
       "\xe2\x82\xac"
       "59x"},
      {{"LC_ALL", "C.UTF-8"}});
  EXPECT_EQ(cut.status, 0) << cut.err;
  const std::string log = ReadFile("ABCDEFGH.LOG");
  EXPECT_TRUE(log.starts_with("CALLSIGN|FN12A|1296MHZBA|PACKETMOD|")) << log;
  EXPECT_TRUE(log.ends_with("|?59\r\n")) << log;
}

TEST(CliTest, ANoticeThatCannotBeWrittenIsAFailure) {
  TempDir dir;
  testing::WriteFile("Q1ABC.LOG", "A|FN12|2M|FM|01:01:01|59\r\n");
  for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
           {TOVRIN_CLI, "score", "q1abc"},
           {TOVRIN_CLI, "lookup", "q1abc", "a"},
           {TOVRIN_CLI, "log", "q1abc", "b", "fn12", "2m", "fm", "59"},
           {TOVRIN_CLI, "--version"},
           {TOVRIN_CLI, "score", "--help"}}) {
    EXPECT_EQ(RunProgram(command, {}, "/dev/full").status, 1) << command[1];
  }
  EXPECT_EQ(RunProgram({TOVRIN_CLI, "score", "q1abc"}).status, 0);
}

TEST(CliTest, UsageMistakesExitTwoAndHelpExitsZero) {
  TempDir dir;
  struct Case {
    std::vector<std::string> words;
    int status;
  } cases[] = {
      {{}, 2},
      {{"frobnicate"}, 2},
      {{"log", "q1abc"}, 2},
      {{"score", "q1abc", "--bogus"}, 2},
      {{"export", "pdf", "q1abc"}, 2},
      {{"--directory"}, 2},
      {{"--help"}, 0},
      {{"log", "--help"}, 0},
      {{"--directory", "/nonexistent-folder", "score", "x"}, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {TOVRIN_CLI};
    argv.insert(argv.end(), c.words.begin(), c.words.end());
    const testing::ProcessResult result = RunProgram(argv);
    EXPECT_EQ(result.status, c.status) << (c.words.empty() ? "" : c.words[0]) << result.err;
  }
}

TEST(CliTest, DirectoryOptionWorksThere) {
  TempDir dir;
  ASSERT_EQ(RunProgram({"/bin/mkdir", "station"}).status, 0);
  EXPECT_EQ(RunProgram({TOVRIN_CLI, "--directory", "station", "log", "q1abc", "a", "fn12", "2m",
                        "fm", "59"})
                .status,
            0);
  EXPECT_TRUE(testing::FileExists("station/Q1ABC.LOG"));
  EXPECT_FALSE(testing::FileExists("Q1ABC.LOG"));
}

}  // namespace
}  // namespace tovrin
