#ifndef TOVRIN_TESTS_SUPPORT_PROCESS_H_
#define TOVRIN_TESTS_SUPPORT_PROCESS_H_

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace tovrin::testing {

// A real process of a program, started in the current directory with the environment of the
// test plus `environment`, its standard output and error kept.
struct ProcessResult {
  int status = -1;  // exit status, or 100 + signal number, or -1 when it never ended in time
  std::string out;
  std::string err;
};

class Process {
 public:
  // Starts `argv`; standard input is /dev/null, standard output is `outFile` when one is given
  // (e.g. /dev/full), otherwise kept.
  Process(const std::vector<std::string>& argv,
          const std::vector<std::pair<std::string, std::string>>& environment = {},
          const std::string& outFile = "");
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Waits for the end, at most `limitSeconds` (a generous limit, so that a hang fails the test
  // instead of stalling it; the process is then killed).
  ProcessResult Wait(int limitSeconds = 60);

 private:
  pid_t pid_ = -1;
  std::string outPath_;
  std::string errPath_;
  bool keepOut_ = true;
};

// Starts and waits.
ProcessResult RunProgram(const std::vector<std::string>& argv,
                         const std::vector<std::pair<std::string, std::string>>& environment = {},
                         const std::string& outFile = "");

}  // namespace tovrin::testing

#endif  // TOVRIN_TESTS_SUPPORT_PROCESS_H_
