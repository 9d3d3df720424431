#ifndef TOVRIN_CLI_REPORT_H_
#define TOVRIN_CLI_REPORT_H_

#include <cstdio>
#include <string_view>

#include "base/notice.h"

namespace tovrin::cli {

// Writes `text` whole (a hand-edited log can put any byte, NUL included, into it) and flushes.
// False when the stream would not take all of it, e.g. standard output on a full disk.
bool WriteAll(std::FILE* out, std::string_view text);

// Prints the notice the window would show: an error with its caption on standard error, anything
// else on standard output. Returns the exit status: 0, or 1 for an error notice or a notice that
// could not be written.
int Report(const Notice& notice);

}  // namespace tovrin::cli

#endif  // TOVRIN_CLI_REPORT_H_
