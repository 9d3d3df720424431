#ifndef TOVRIN_TESTS_SUPPORT_TEMP_DIR_H_
#define TOVRIN_TESTS_SUPPORT_TEMP_DIR_H_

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

// Runs `body` in a child process without root's rights (as nobody), so that read-only files
// and directories refuse writes even when the tests run as root. Returns the child's exit code
// (the body's result, or 100 + signal number when it died). Runs in-process when not root.
int RunUnprivileged(const std::function<int()>& body);

}  // namespace tovrin::testing

#endif  // TOVRIN_TESTS_SUPPORT_TEMP_DIR_H_
