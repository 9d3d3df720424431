#include "queries/log_problem.h"

#include <cerrno>

namespace tovrin {

Notice QueryError(const char* format, const std::string& name) {
  std::string text(format);
  text.replace(text.find("%s"), 2, name);
  return {text, kQueryErrorCaption, NoticeKind::kError};
}

std::optional<Notice> LogReadProblem(const TextReader& log, const std::string& logFile) {
  if (log.open_error() != 0 && log.open_error() != ENOENT) {
    return QueryError("Unable to open %s for reading.", logFile);
  }
  if (log.read_error()) return QueryError("Unable to read all of %s.", logFile);
  return std::nullopt;
}

}  // namespace tovrin
