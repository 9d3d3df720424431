#ifndef TOVRIN_CONTEST_CONTEST_OUTCOME_H_
#define TOVRIN_CONTEST_CONTEST_OUTCOME_H_

#include <cstdint>
#include <optional>
#include <string>

#include "base/notice.h"

namespace tovrin {

// What a contest command hands back: the error that ended it, if one did (a file that could not
// be read or written), what it has to say on standard output, and how many problems it found
// in the log (told by record number in the command's MessageLog).
struct ContestOutcome {
  std::optional<Notice> failure;
  std::string report;
  std::string closing;  // printed after the messages: the claimed score
  std::int64_t problems = 0;
};

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_CONTEST_OUTCOME_H_
