#include "base/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace tovrin {
namespace {

using testing::ReadFile;
using testing::WriteFile;

std::vector<std::string> Tokens(const std::string& name, std::size_t room = 200) {
  TextReader reader(name);
  std::vector<char> buffer(room);
  std::vector<std::string> tokens;
  while (auto token = reader.ReadToken(buffer)) tokens.emplace_back(*token);
  EXPECT_FALSE(reader.ok());
  EXPECT_EQ(buffer[0], '\0') << "a failed read leaves the empty text";
  return tokens;
}

TEST(TokenReaderTest, ReadsHandEditedLogsByTheTextFileRules) {
  using V = std::vector<std::string>;
  struct Case {
    const char* what;
    std::string bytes;
    V tokens;
  } cases[] = {
      {"records with CR LF", "A|1\r\nB|2\r\n", {"A|1", "B|2"}},
      {"no final line end", "A|1\r\nB|2", {"A|1", "B|2"}},
      {"blank lines and extra whitespace", "\r\n\r\n  A \t\v\f B\r\n\r\n   ", {"A", "B"}},
      {"a lone CR inside a line is dropped", "AB\rCD\r\n", {"ABCD"}},
      {"a lone CR between records joins them", "A|1\rB|2\r\n", {"A|1B|2"}},
      {"0x1A ends the data",
       "A\r\nB\x1a"
       "C\r\nD\r\n",
       {"A", "B"}},
      {"0x1A after whitespace",
       "A\r\n\x1a"
       "B\r\n",
       {"A"}},
      {"a signal with a space is two tokens",
       "T|G|B|M|12:00:00|5 9\r\n",
       {"T|G|B|M|12:00:00|5", "9"}},
      {"NUL and high bytes are token bytes",
       std::string("A\0B\x80\xff\r\n", 7),
       {std::string("A\0B\x80\xff", 5)}},
      {"only whitespace", " \r\n\t\r\n", {}},
      {"empty file", "", {}},
  };
  testing::TempDir dir;
  for (auto& c : cases) {
    WriteFile("X.LOG", c.bytes);
    EXPECT_EQ(Tokens("X.LOG"), c.tokens) << c.what;
  }
}

TEST(TokenReaderTest, AnOverlongTokenIsCutAndStaysOneToken) {
  testing::TempDir dir;
  // Longer than every buffer and than one read block, so it also spans block boundaries.
  std::string huge(200'000, 'Q');
  WriteFile("X.LOG", "A\r\n" + huge + "\r\nB\r\n" + huge);
  EXPECT_EQ(Tokens("X.LOG", 10), (std::vector<std::string>{"A", "QQQQQQQQQ", "B", "QQQQQQQQQ"}));
  EXPECT_EQ(Tokens("X.LOG", 1), (std::vector<std::string>{"", "", "", ""}));
}

TEST(TokenReaderTest, StreamStatesFollowEachReadAndAnOpenClearsThem) {
  testing::TempDir dir;
  WriteFile("X.LOG", "A B");
  TextReader reader("X.LOG");
  char buffer[8];
  EXPECT_EQ(reader.state(), StreamState::kGood);
  EXPECT_EQ(reader.ReadToken(buffer), "A");
  EXPECT_EQ(reader.state(), StreamState::kGood);
  EXPECT_EQ(reader.ReadToken(buffer), "B");
  EXPECT_EQ(reader.state(), StreamState::kAtEnd);
  EXPECT_TRUE(reader.ok()) << "taking the last token is not yet a failure";
  EXPECT_EQ(reader.ReadToken(buffer), std::nullopt);
  EXPECT_EQ(reader.state(), StreamState::kFailed);

  EXPECT_TRUE(reader.Open("X.LOG"));
  EXPECT_EQ(reader.state(), StreamState::kGood);
  EXPECT_EQ(reader.ReadToken(buffer), "A");
  EXPECT_EQ(reader.token_offset(), 0u);
  EXPECT_EQ(reader.ReadToken(buffer), "B");
  EXPECT_EQ(reader.token_offset(), 2u);

  // Only regular files are logs: a device or a FIFO would never end, or never start.
  ASSERT_EQ(mkfifo("FIFO.LOG", 0666), 0);
  for (const char* name : {"/dev/zero", "FIFO.LOG", "."}) {
    EXPECT_FALSE(reader.Open(name)) << name;
    EXPECT_EQ(reader.ReadToken(buffer), std::nullopt);
  }
  EXPECT_FALSE(reader.Open("MISSING.LOG"));
  EXPECT_EQ(reader.open_error(), ENOENT);
  EXPECT_FALSE(reader.ok());
  EXPECT_EQ(reader.ReadToken(buffer), std::nullopt);
}

TEST(TextWriterTest, StoresLineEndsAsCrLfInEachOpeningMode) {
  testing::TempDir dir;
  {
    TextWriter out("A.TXT", OpenMode::kAppend);  // appending creates a missing file
    out.Write("one\ntwo\n");
    EXPECT_TRUE(out.Close());
  }
  {
    TextWriter out("A.TXT", OpenMode::kAppend);
    out.Write("three\n");
    EXPECT_TRUE(out.Close());
  }
  EXPECT_EQ(ReadFile("A.TXT"), "one\r\ntwo\r\nthree\r\n");
  {
    TextWriter out("A.TXT", OpenMode::kWriteFromEmpty);
    EXPECT_EQ(ReadFile("A.TXT"), "") << "writing from empty cuts the file at once";
    out.Write("x");
    EXPECT_TRUE(out.Close());
  }
  EXPECT_EQ(ReadFile("A.TXT"), "x");
  struct stat info;
  ASSERT_EQ(stat("A.TXT", &info), 0);
  EXPECT_TRUE(info.st_mode & S_IWUSR);
}

TEST(TextWriterTest, ReportsEveryFailureInsteadOfSwallowingIt) {
  testing::TempDir dir;
  ASSERT_EQ(symlink("/dev/full", "FULL.TXT"), 0);
  TextWriter full("FULL.TXT", OpenMode::kAppend);
  EXPECT_TRUE(full.ok());
  full.Write("a record\n");
  EXPECT_FALSE(full.Flush());
  EXPECT_EQ(full.error(), ENOSPC);
  EXPECT_FALSE(full.open_failed());
  EXPECT_FALSE(full.Close());

  WriteFile("RO.TXT", "kept\r\n");
  chmod("RO.TXT", 0444);
  mkdir("ro", 0555);
  int code = testing::RunUnprivileged([] {
    TextWriter readOnly("RO.TXT", OpenMode::kWriteFromEmpty);
    TextWriter inReadOnlyDir("ro/NEW.TXT", OpenMode::kAppend);
    return (readOnly.open_failed() && !readOnly.Close() && inReadOnlyDir.open_failed()) ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadFile("RO.TXT"), "kept\r\n");
}

// The fast pass over a whole log gives exactly the tokens, offsets and end states of the careful
// reader, on logs made mostly of ordinary records with every kind of odd byte mixed in, across
// the reader's block edges and the 64-byte chunks of the fast pass.
TEST(TokenReaderTest, TheFastPassReadsAsTheCarefulReader) {
  const char kOdd[] = {'\r', '\n', ' ', '\t', '\x1a', '\0', '\x01', '|', '\xe9', '\x0b'};
  std::uint64_t state = 20261222;
  const auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::uint32_t>(state >> 33);
  };
  for (int trial = 0; trial < 60; ++trial) {
    testing::TempDir dir;
    std::string log;
    const std::size_t size = 1 + next() % (trial % 3 == 0 ? 200'000 : 3'000);
    const unsigned oddness = 1 + trial % 5;  // in 1000 bytes
    while (log.size() < size) {
      if (next() % 1000 < oddness) {
        log += kOdd[next() % sizeof kOdd];
      } else if (next() % 30 == 0) {
        log += "\r\n";
      } else if (trial % 7 == 0 && next() % 5000 == 0) {
        log.append(next() % 300, 'L');  // a token past every room
      } else {
        log += static_cast<char>('A' + next() % 26);
      }
    }
    WriteFile("T.LOG", log);
    for (std::size_t room : {std::size_t{1}, std::size_t{5}, std::size_t{100}, std::size_t{200}}) {
      SCOPED_TRACE("trial " + std::to_string(trial) + ", room " + std::to_string(room));
      TextReader careful("T.LOG");
      std::vector<std::pair<std::string, std::uint64_t>> expected;
      while (auto token = careful.NextToken(room)) {
        expected.emplace_back(*token, careful.token_offset());
      }
      TextReader fast("T.LOG");
      std::vector<std::pair<std::string, std::uint64_t>> got;
      fast.ForEachToken(room, [&](std::string_view token) {
        got.emplace_back(token, fast.token_offset());
        return true;
      });
      ASSERT_EQ(got, expected);
      EXPECT_EQ(fast.state(), careful.state());
      EXPECT_EQ(fast.ended_early(), careful.ended_early());

      // Stopping early leaves the reader where the careful one would be.
      if (expected.size() > 2) {
        TextReader stopped("T.LOG");
        std::size_t seen = 0;
        stopped.ForEachToken(room, [&](std::string_view) { return ++seen < 2; });
        const auto after = stopped.NextToken(room);
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(std::string(*after), expected[2].first);
      }
    }
  }
}

}  // namespace
}  // namespace tovrin
