#include "cli/report.h"

#include <string>

#include "cli/arguments.h"

namespace tovrin::cli {

bool WriteAll(std::FILE* out, std::string_view text) {
  const bool wrote = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  return std::fflush(out) == 0 && wrote && !std::ferror(out);
}

int Report(const Notice& notice) {
  const bool error = notice.kind == NoticeKind::kError;
  std::string line;
  if (error) line.append(notice.caption).append(": ");
  line.append(notice.text).append("\n");
  const bool told = WriteAll(error ? stderr : stdout, line);
  return error || !told ? kFailed : kDone;
}

}  // namespace tovrin::cli
