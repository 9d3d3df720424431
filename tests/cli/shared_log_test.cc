// Several copies of tovrin-cli on one log, and a disk that fails under them: real processes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/text_file.h"
#include "log/record.h"
#include "support/numbered.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace tovrin {
namespace {

using testing::Process;
using testing::ProcessResult;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
using Environment = std::vector<std::pair<std::string, std::string>>;

std::vector<std::string> LogCommand(const std::string& call, const std::string& grid = "FN12") {
  return {TOVRIN_CLI, "log", "q1abc", call, grid, "2M", "FM", "59"};
}

Environment Faults(const std::string& setting, long long value) {
  return {{"LD_PRELOAD", TOVRIN_FAULT_SHIM},
          {"ASAN_OPTIONS", "verify_asan_link_order=0"},
          {"TOVRIN_FAULT_FILE", "/Q1ABC.LOG"},
          {setting, std::to_string(value)}};
}

// Holds Q1ABC.LOG the way a copy in the middle of a Log command holds it, so that the copies
// started meanwhile all wait and then race for it at once.
class Gate {
 public:
  Gate() : fd_(open("Q1ABC.LOG", O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    EXPECT_EQ(fcntl(fd_, F_OFD_SETLK, &lock), 0);
  }
  ~Gate() { Open(); }
  void Open() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Starts `commands` together behind a gate, lets them go, and collects what each said.
std::vector<ProcessResult> RunAtOnce(const std::vector<std::vector<std::string>>& commands,
                                     const std::vector<Environment>& environments = {}) {
  Gate gate;
  std::vector<std::unique_ptr<Process>> copies;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    copies.push_back(std::make_unique<Process>(
        commands[i], i < environments.size() ? environments[i] : Environment{}));
  }
  // Not a timing assertion: a little time for the copies to reach the lock before it opens.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  gate.Open();
  std::vector<ProcessResult> results;
  for (auto& copy : copies) results.push_back(copy->Wait());
  return results;
}

std::vector<std::string> Records(const std::string& logFile) {
  TextReader log(logFile);
  char line[kLineRoom];
  std::vector<std::string> records;
  while (auto token = log.ReadToken(line)) records.emplace_back(*token);
  return records;
}

TEST(SharedLogTest, CopiesLoggingTheSameContactAtOnceLogItOnce) {
  TempDir dir;
  constexpr int kRounds = 100;
  constexpr int kCopies = 4;
  for (int round = 0; round < kRounds; ++round) {
    const std::string call = testing::Numbered("R", round);
    std::vector<std::vector<std::string>> commands(kCopies, LogCommand(call));
    std::vector<ProcessResult> results;
    if (round % 2 == 0) {
      results = RunAtOnce(commands);
    } else {
      // And without the gate, as the copies come.
      std::vector<std::unique_ptr<Process>> copies;
      for (const auto& command : commands) copies.push_back(std::make_unique<Process>(command));
      for (auto& copy : copies) results.push_back(copy->Wait());
    }
    int logged = 0;
    int dupes = 0;
    for (const ProcessResult& result : results) {
      if (result.status == 0 &&
          result.out == "You have " + std::to_string(round + 1) + " contacts.\n") {
        ++logged;
      } else if (result.status == 1 && result.err.starts_with("Dupe: You worked " + call)) {
        ++dupes;
      } else {
        ADD_FAILURE() << "round " << round << ": status " << result.status << ", " << result.out
                      << result.err;
      }
    }
    ASSERT_EQ(logged, 1) << "round " << round;
    ASSERT_EQ(dupes, kCopies - 1) << "round " << round;
  }
  const std::vector<std::string> records = Records("Q1ABC.LOG");
  EXPECT_EQ(records.size(), static_cast<std::size_t>(kRounds));
  EXPECT_EQ(std::set<std::string>(records.begin(), records.end()).size(), records.size());
}

TEST(SharedLogTest, CopiesOnALogWithoutItsLastLineEndAddOnlyOne) {
  TempDir dir;
  WriteFile("Q1ABC.LOG", "OLD|FN00|6M|CW|01:02:03|5");
  std::vector<std::vector<std::string>> commands;
  for (int i = 0; i < 4; ++i) commands.push_back(LogCommand(testing::Numbered("N", i)));
  for (const ProcessResult& result : RunAtOnce(commands)) EXPECT_EQ(result.status, 0);
  const std::string log = ReadFile("Q1ABC.LOG");
  EXPECT_TRUE(log.starts_with("OLD|FN00|6M|CW|01:02:03|5\r\nN")) << log;
  EXPECT_EQ(log.find("\r\n\r\n"), std::string::npos) << log;
  EXPECT_EQ(Records("Q1ABC.LOG").size(), 5u);
}

TEST(SharedLogTest, AReadErrorInTheDuplicateCheckWritesNothing) {
  TempDir dir;
  const std::string before = "A|FN12|2M|FM|01:01:01|59\r\nB|FN12|2M|FM|01:01:02|59\r\n";
  WriteFile("Q1ABC.LOG", before);
  const ProcessResult result =
      testing::RunProgram(LogCommand("B"), Faults("TOVRIN_FAULT_READ_FROM", 30));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Error: Unable to read all of Q1ABC.LOG.\n");
  EXPECT_EQ(ReadFile("Q1ABC.LOG"), before);
}

TEST(SharedLogTest, AReadErrorWhenTheRecordIsReadBackIsToldAsSuch) {
  TempDir dir;
  const std::string before = "A|FN12|2M|FM|01:01:01|59\r\n";
  WriteFile("Q1ABC.LOG", before);
  const ProcessResult result = testing::RunProgram(
      LogCommand("C"), Faults("TOVRIN_FAULT_READ_FROM", static_cast<long long>(before.size())));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "Error: The contact was written to Q1ABC.LOG but the log could not be read back to "
            "count the contacts.\n");
  EXPECT_EQ(Records("Q1ABC.LOG").size(), 2u);
}

// A full disk cuts one copy's record short while another copy waits for the log: the fragment
// is taken back, the other record lands whole, and only it.
TEST(SharedLogTest, AWriteCutShortNeverSplitsOrCutsAwayAnotherRecord) {
  TempDir dir;
  const std::string before = "A|FN12|2M|FM|01:01:01|59\r\n";
  for (int round = 0; round < 10; ++round) {
    WriteFile("Q1ABC.LOG", before);
    const std::vector<ProcessResult> results =
        RunAtOnce({LogCommand("SHORT"), LogCommand("WHOLE")},
                  {Faults("TOVRIN_FAULT_WRITE_ROOM", 7), Environment{}});
    EXPECT_EQ(results[0].status, 1);
    EXPECT_EQ(results[0].err, "Error: Unable to write to Q1ABC.LOG. The contact was not logged.\n");
    EXPECT_EQ(results[1].status, 0) << results[1].err;
    const std::vector<std::string> records = Records("Q1ABC.LOG");
    ASSERT_EQ(records.size(), 2u) << ReadFile("Q1ABC.LOG");
    EXPECT_TRUE(records[1].starts_with("WHOLE|FN12|2M|FM|")) << records[1];
    EXPECT_TRUE(ReadFile("Q1ABC.LOG").ends_with("|59\r\n"));
  }
}

TEST(SharedLogTest, ThreeScoresAtOnceAllCount) {
  TempDir dir;
  WriteFile("Q1ABC.LOG",
            "A|FN12|2M|FM|01:01:01|59\r\nB|FN13|6M|FM|01:01:02|59\r\nA|FN13|2M|SSB|01:01:03|5\r\n");
  for (int round = 0; round < 20; ++round) {
    const std::vector<std::string> score = {TOVRIN_CLI, "score", "q1abc"};
    std::vector<std::unique_ptr<Process>> copies;
    for (int i = 0; i < 3; ++i) copies.push_back(std::make_unique<Process>(score));
    for (auto& copy : copies) {
      const ProcessResult result = copy->Wait();
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_EQ(result.out,
                "You have:\n     Contacts: 3\n     Calls: 2\n     Grids: 2\n     Bands: 2\n");
    }
  }
  EXPECT_FALSE(testing::FileExists("Q1ABC.BND") || testing::FileExists("Q1ABC.GRD") ||
               testing::FileExists("Q1ABC.CLL"));
}

}  // namespace
}  // namespace tovrin
