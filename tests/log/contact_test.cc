#include "log/contact.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <set>
#include <string>

#include "base/text_file.h"
#include "log/record.h"
#include "support/fake_clock.h"
#include "support/numbered.h"
#include "support/temp_dir.h"

namespace tovrin {
namespace {

using testing::FakeClock;
using testing::Numbered;
using testing::ReadFile;
using testing::WriteFile;

ContactTexts Contact(std::string call, std::string grid = "FN12", std::string band = "2M",
                     std::string mode = "FM", std::string signal = "59",
                     std::string callSign = "q1abc") {
  return {callSign, call, grid, signal, band, mode};
}

Notice Contacts(int n) {
  return {"You have " + std::to_string(n) + " contacts.", "Contacts", NoticeKind::kPlain};
}
Notice Dupe(const std::string& call, const std::string& time) {
  return {"You worked " + call + " at " + time + ".", "Dupe", NoticeKind::kError};
}

class LogContactTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  FakeClock clock_{{14, 5, 9, 37}};
};

TEST_F(LogContactTest, AppendsTheSanitizedTimeStampedRecordAndCounts) {
  EXPECT_EQ(LogContact(Contact("test1", "fn12", "2m", "fm"), clock_), Contacts(1));
  clock_.Advance({9, 0, 3, 0});
  EXPECT_EQ(LogContact(Contact("q2x/p", "FN13", "440MHZ", "SSB", "5N9"), clock_), Contacts(2));
  EXPECT_EQ(ReadFile("Q1ABC.LOG"),
            "TEST1|FN12|2M|FM|14:05:09|59\r\nQ2X_P|FN13|440MHZ|SSB|09:00:03|5N9\r\n");
}

TEST_F(LogContactTest, RefusesTheSameCallGridAndBandWithTheFirstRecordsTime) {
  ASSERT_EQ(LogContact(Contact("TEST1"), clock_), Contacts(1));
  clock_.Advance({15, 0, 0, 0});
  ASSERT_EQ(LogContact(Contact("TEST1", "FN12", "6M"), clock_), Contacts(2));  // another band
  ASSERT_EQ(LogContact(Contact("TEST1", "FN13"), clock_), Contacts(3));        // another grid
  const std::string before = ReadFile("Q1ABC.LOG");

  // Mode and signal take no part; lower case is found as upper case.
  EXPECT_EQ(LogContact(Contact("test1", "fn12", "2m", "SSB", "44"), clock_),
            Dupe("TEST1", "14:05:09"));
  EXPECT_EQ(LogContact(Contact("TEST1", "FN13", "2M", "CW"), clock_), Dupe("TEST1", "15:00:00"));
  EXPECT_EQ(ReadFile("Q1ABC.LOG"), before) << "a duplicate writes nothing";
}

TEST_F(LogContactTest, TheFirstOfSeveralMatchingRecordsDecides) {
  WriteFile("Q1ABC.LOG", "T|G|B|M|01:01:01|5\r\nT|G|B|M|02:02:02|5\r\n");
  EXPECT_EQ(LogContact(Contact("t", "g", "b"), clock_), Dupe("T", "01:01:01"));
}

TEST_F(LogContactTest, EmptyFieldsAndAnEmptyCallsignWork) {
  EXPECT_EQ(LogContact(Contact("", "", "", "", "", ""), clock_), Contacts(1));
  EXPECT_EQ(LogContact(Contact("", "", "", "FM", "59", ""), clock_), Dupe("", "14:05:09"));
  EXPECT_EQ(ReadFile(".LOG"), "||||14:05:09|\r\n");
}

TEST_F(LogContactTest, TextsAreCutAsTheWindowCutsThem) {
  EXPECT_EQ(LogContact(Contact("Q1ABCDEFGHIJ", "FN12345678", "2M", "PACKETRADIO", "5999",
                               "Q9LONGCALLSIGN"),
                       clock_),
            Contacts(1));
  EXPECT_EQ(ReadFile("Q9LONGCAL.LOG"), "Q1ABCDEFG|FN1234567|2M|PACKETRAD|14:05:09|599\r\n");
}

TEST_F(LogContactTest, SignalBytesThatWouldSplitOrHideRecordsBecomeUnderscores) {
  struct Case {
    std::string signal, stored;
  } cases[] = {
      {"5 9", "5_9"},    {"5|9", "5_9"}, {"\x1a", "_"},
      {"\t\r\n", "___"}, {"<b>", "<b>"}, {"\xe9!", "\xe9!"},
  };
  int n = 0;
  for (auto& c : cases) {
    ++n;
    ASSERT_EQ(LogContact(Contact(Numbered("C", n), "", "", "", c.signal), clock_), Contacts(n))
        << c.signal;
  }
  TextReader log("Q1ABC.LOG");
  char line[kLineRoom];
  for (auto& c : cases) {
    auto token = log.ReadToken(line);
    ASSERT_TRUE(token);
    EXPECT_EQ(SplitFields(*token)[kSignalField], c.stored);
  }
  EXPECT_FALSE(log.ReadToken(line));
}

TEST_F(LogContactTest, AHandEditedLogSplitBySpacesYieldsATokenThatCountsAsARecord) {
  WriteFile("Q1ABC.LOG", "T|G|B|M|01:01:01|5 9\r\n");
  EXPECT_EQ(LogContact(Contact("9", "", ""), clock_), Dupe("9", ""));
  EXPECT_EQ(LogContact(Contact("N", "", ""), clock_), Contacts(3));
}

TEST_F(LogContactTest, ALogWithoutItsLastLineEndGetsOneBeforeTheNewRecord) {
  WriteFile("Q1ABC.LOG", "A|B|C|D|01:01:01|5");
  EXPECT_EQ(LogContact(Contact("N"), clock_), Contacts(2));
  EXPECT_EQ(ReadFile("Q1ABC.LOG"), "A|B|C|D|01:01:01|5\r\nN|FN12|2M|FM|14:05:09|59\r\n");
  WriteFile("Q1ABC.LOG", "A|B|C|D|01:01:01|5\r");  // a lone CR is no line end either
  EXPECT_EQ(LogContact(Contact("N"), clock_), Contacts(2));
}

TEST_F(LogContactTest, CountsPastSixteenBits) {
  std::string log;
  for (int i = 0; i < 40'000; ++i) log += Numbered("C", i) + "|G|B|M|01:01:01|5\r\n";
  WriteFile("Q1ABC.LOG", log);
  EXPECT_EQ(LogContact(Contact("NEW"), clock_), Contacts(40'001));
}

TEST_F(LogContactTest, FailuresAreReportedAndNeverAsALoggedContact) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::string text;
  } cases[] = {
      {"a log that is a link to a device", [] { ASSERT_EQ(symlink("/dev/full", "Q1ABC.LOG"), 0); },
       "Unable to open Q1ABC.LOG for writing."},
      {"a 0x1A byte hiding the new record", [] { WriteFile("Q1ABC.LOG", "A|B\r\n\x1a\r\n"); },
       "The contact was written to Q1ABC.LOG but cannot be read back from it. Check the log "
       "for a byte that ends its data early."},
      {"a log name that is a directory", [] { mkdir("Q1ABC.LOG", 0755); },
       "Unable to open Q1ABC.LOG for writing."},
      {"a log name that is a FIFO", [] { mkfifo("Q1ABC.LOG", 0644); },
       "Unable to open Q1ABC.LOG for writing."},
  };
  for (auto& c : cases) {
    testing::TempDir dir;
    c.setUp();
    EXPECT_EQ(LogContact(Contact("N"), clock_), (Notice{c.text, "Error", NoticeKind::kError}))
        << c.what;
  }
}

TEST_F(LogContactTest, ADiskFillingUpMidRecordLeavesNoFragment) {
  const std::string before = "A|B|C|D|01:01:01|5\r\n";
  WriteFile("Q1ABC.LOG", before);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A file size limit a few bytes past the log stands in for a disk that fills up.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{before.size() + 10, before.size() + 10};
    setrlimit(RLIMIT_FSIZE, &limit);
    Notice notice = LogContact(Contact("N"), clock_);
    _exit(notice == Notice{"Unable to write to Q1ABC.LOG. The contact was not logged.", "Error",
                           NoticeKind::kError}
              ? 0
              : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadFile("Q1ABC.LOG"), before);
}

TEST_F(LogContactTest, ReadOnlyLogsAndDirectoriesAreReported) {
  WriteFile("Q1ABC.LOG", "A|B|C|D|01:01:01|5\r\n");
  chmod("Q1ABC.LOG", 0444);
  mkdir("ro", 0555);
  int code = testing::RunUnprivileged([this] {
    Notice readOnlyLog = LogContact(Contact("N"), clock_);
    if (readOnlyLog !=
        Notice{"Unable to open Q1ABC.LOG for writing.", "Error", NoticeKind::kError}) {
      return 1;
    }
    // A duplicate in a log that may be read but not written is still told as such.
    if (LogContact(Contact("A", "B", "C"), clock_) != Dupe("A", "01:01:01")) return 4;
    if (chdir("ro") != 0) return 2;
    Notice readOnlyDir = LogContact(Contact("N"), clock_);
    return readOnlyDir ==
                   Notice{"Unable to open Q1ABC.LOG for writing.", "Error", NoticeKind::kError}
               ? 0
               : 3;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadFile("Q1ABC.LOG"), "A|B|C|D|01:01:01|5\r\n");

  testing::TempDir other;
  EXPECT_TRUE(testing::UnreadableLogGives(
      "Q1ABC.LOG", "A|B|C|D|01:01:01|5\r\n", [this] { return LogContact(Contact("N"), clock_); },
      Notice{"Unable to open Q1ABC.LOG for reading.", "Error", NoticeKind::kError}));
}

TEST_F(LogContactTest, CopiesLoggingAtOnceLoseAndMergeNothing) {
  constexpr int kCopies = 8;
  constexpr int kEach = 500;
  pid_t children[kCopies];
  for (int copy = 0; copy < kCopies; ++copy) {
    children[copy] = fork();
    ASSERT_GE(children[copy], 0);
    if (children[copy] == 0) {
      FakeClock clock;
      for (int i = 0; i < kEach; ++i) {
        Notice notice = LogContact(Contact(Numbered("P", copy) + Numbered("N", i)), clock);
        if (notice.caption != "Contacts") _exit(1);
      }
      _exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  TextReader log("Q1ABC.LOG");
  char line[kLineRoom];
  std::set<std::string> calls;
  int records = 0;
  while (auto token = log.ReadToken(line)) {
    ++records;
    RecordFields fields = SplitFields(*token);
    EXPECT_EQ(fields[kGridField], "FN12") << *token;
    EXPECT_EQ(fields[kSignalField], "59") << *token;
    calls.insert(std::string(fields[kCallField]));
  }
  EXPECT_EQ(records, kCopies * kEach);
  EXPECT_EQ(calls.size(), static_cast<std::size_t>(kCopies * kEach));
}

}  // namespace
}  // namespace tovrin
