#ifndef TOVRIN_BASE_READ_PROBLEM_H_
#define TOVRIN_BASE_READ_PROBLEM_H_

#include <optional>
#include <string>

#include "base/notice.h"
#include "base/text_file.h"

namespace tovrin {

// Asked after a query has read the log: the error notice for a log that is there but could not
// be opened or read to its end, or nullopt when all of it was read. A missing log reads as
// empty and is no problem; a log that cannot be read must not pass for an empty one.
std::optional<Notice> LogReadProblem(const TextReader& log, const std::string& logFile);

}  // namespace tovrin

#endif  // TOVRIN_BASE_READ_PROBLEM_H_
