#ifndef TOVRIN_TESTS_SUPPORT_TEMP_DIR_H_
#define TOVRIN_TESTS_SUPPORT_TEMP_DIR_H_

#include <sys/stat.h>

#include <functional>
#include <string>
#include <string_view>

namespace tovrin::testing {

// A fresh directory under the system's temporary directory that becomes the current directory
// for the test's life (the program keeps all its files in the current directory), and is
// removed with everything in it afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// The whole content of a file as bytes; empty when it cannot be read.
std::string ReadFile(const std::string& name);
// Writes `bytes` to the file exactly (no line-end conversion), replacing what it held.
void WriteFile(const std::string& name, std::string_view bytes);
bool FileExists(const std::string& name);

// Writes a log that exists but cannot be read (no permission for anyone), runs `command` on it
// without root's rights, and tells whether it answered `expected`.
template <typename Command, typename Answer>
bool UnreadableLogGives(const std::string& name, std::string_view content, Command command,
                        const Answer& expected);

// Runs `body` in a child process without root's rights (as nobody), so that read-only files
// and directories refuse writes even when the tests run as root. Returns the child's exit code
// (the body's result, or 100 + signal number when it died). Runs in-process when not root.
int RunUnprivileged(const std::function<int()>& body);

template <typename Command, typename Answer>
bool UnreadableLogGives(const std::string& name, std::string_view content, Command command,
                        const Answer& expected) {
  WriteFile(name, content);
  chmod(name.c_str(), 0);
  // The child hands its answer back as its exit code: 0 when it matches, 1 otherwise.
  return RunUnprivileged([&] { return command() == expected ? 0 : 1; }) == 0;
}

}  // namespace tovrin::testing

#endif  // TOVRIN_TESTS_SUPPORT_TEMP_DIR_H_
