#include "base/read_problem.h"

#include <cerrno>

#include "base/file_errors.h"

namespace tovrin {

std::optional<Notice> LogReadProblem(const TextReader& log, const std::string& logFile) {
  if (log.lock_busy()) return FileError(kLockText, logFile);
  if (log.open_error() != 0 && log.open_error() != ENOENT) {
    return FileError(kOpenForReadingText, logFile);
  }
  if (log.read_error()) return FileError(kReadAllText, logFile);
  return std::nullopt;
}

}  // namespace tovrin
