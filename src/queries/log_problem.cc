#include "queries/log_problem.h"

#include <cerrno>

namespace tovrin {

std::optional<Notice> LogReadProblem(const TextReader& log, const std::string& logFile) {
  if (log.open_error() != 0 && log.open_error() != ENOENT) {
    return FileError("Unable to open %s for reading.", logFile);
  }
  if (log.read_error()) return FileError("Unable to read all of %s.", logFile);
  return std::nullopt;
}

}  // namespace tovrin
