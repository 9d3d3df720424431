#include "contest/contest_files.h"

#include "base/file_errors.h"
#include "base/read_problem.h"
#include "contest/contest_dates.h"
#include "contest/contest_log.h"
#include "log/record.h"

namespace tovrin {

std::optional<Notice> ContestDocument::Open(std::string_view callSignText,
                                            std::string_view callText, std::string_view extension) {
  callSign = SanitizedField(callSignText, kCallSignRoom);
  call = callText.empty() ? CallText(callSign) : std::string(callText);
  logFile = FileName(callSign, kLogExtension);
  documentFile = FileName(callSign, extension);
  log.Open(logFile, LockKind::kShared);
  if (auto problem = LogReadProblem(log, logFile)) return problem;
  if (!out.Open(documentFile, OpenMode::kWriteFromEmpty)) {
    return FileError(kOpenForWritingText, documentFile);
  }
  return std::nullopt;
}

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

void AppendNumber(std::string& out, std::int64_t number) {
  char digits[24];
  int at = sizeof digits;
  const bool negative = number < 0;
  std::uint64_t rest = negative ? 0 - static_cast<std::uint64_t>(number) : number;
  do {
    digits[--at] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (negative) digits[--at] = '-';
  out.append(digits + at, sizeof digits - at);
}

void AppendTwoDigits(std::string& out, int number) {
  out.push_back(static_cast<char>('0' + number / 10 % 10));
  out.push_back(static_cast<char>('0' + number % 10));
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
  out.append(text);
  if (text.size() < width) out.append(width - text.size(), ' ');
}

}  // namespace tovrin
