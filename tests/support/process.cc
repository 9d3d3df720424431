#include "support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/temp_dir.h"

namespace tovrin::testing {
namespace {

int counter = 0;

std::string ScratchName(const char* what) {
  return "/tmp/tovrin-process-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "." +
         what;
}

}  // namespace

Process::Process(const std::vector<std::string>& argv,
                 const std::vector<std::pair<std::string, std::string>>& environment,
                 const std::string& outFile)
    : outPath_(outFile.empty() ? ScratchName("out") : outFile),
      errPath_(ScratchName("err")),
      keepOut_(outFile.empty()) {
  pid_ = fork();
  if (pid_ != 0) return;
  for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
  const int in = open("/dev/null", O_RDONLY);
  const int out = open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (in < 0 || out < 0 || err < 0) _exit(127);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execv(args[0], args.data());
  _exit(127);
}

Process::~Process() {
  if (pid_ > 0) Wait(1);
}

ProcessResult Process::Wait(int limitSeconds) {
  ProcessResult result;
  if (pid_ <= 0) return result;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(pid_, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (done == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  } else if (WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.status = 100 + WTERMSIG(status);
  }
  pid_ = -1;
  if (keepOut_) {
    result.out = ReadFile(outPath_);
    unlink(outPath_.c_str());
  }
  result.err = ReadFile(errPath_);
  unlink(errPath_.c_str());
  return result;
}

ProcessResult RunProgram(const std::vector<std::string>& argv,
                         const std::vector<std::pair<std::string, std::string>>& environment,
                         const std::string& outFile) {
  return Process(argv, environment, outFile).Wait();
}

}  // namespace tovrin::testing
