#include "contest/contest_files.h"

#include "base/file_errors.h"
#include "contest/contest_dates.h"

namespace tovrin {

std::optional<Notice> DocumentProblem(bool written, bool closed, const std::string& documentFile) {
  if (!written) return FileError(kDocumentWriteFailedText, documentFile);
  if (!closed) return FileError(kDocumentCloseFailedText, documentFile);
  return std::nullopt;
}

std::string PrintableAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c < 0x20 || c > 0x7E) c = '?';
  }
  return out;
}

UtcParts SplitUtc(std::int64_t utc) {
  std::int64_t day = utc / kSecondsPerDay;
  std::int64_t rest = utc % kSecondsPerDay;
  if (rest < 0) {
    rest += kSecondsPerDay;
    --day;
  }
  return {day, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
          static_cast<int>(rest % 60)};
}

}  // namespace tovrin
