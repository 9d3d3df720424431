#ifndef TOVRIN_CONTEST_CONTEST_FILES_H_
#define TOVRIN_CONTEST_CONTEST_FILES_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "base/notice.h"
#include "base/text_file.h"
#include "contest/contest_dates.h"

namespace tovrin {

// What the contest documents share with the exports: the notice for a document that could not
// be written out, and the writing of a document in large pieces.

// The files of one contest document: the operator's log, read under its shared lock, and the
// document, written from empty. Open gives the notice for either that cannot be used.
struct ContestDocument {
  std::string callSign;  // as sanitized for the file names
  std::string logFile;
  std::string documentFile;  // callsign + `extension`
  std::string call;          // the operator's call as the document writes it
  TextReader log;
  TextWriter out;

  // `callText` is the --call the operator gave, or empty for the callsign with "_" as "/".
  std::optional<Notice> Open(std::string_view callSignText, std::string_view callText,
                             std::string_view extension);
};

// The document's error notice after Flush and Close, or nullopt when it was written whole.
std::optional<Notice> DocumentProblem(bool written, bool closed, const std::string& documentFile);

// Each byte outside printable ASCII as "?": what a hand-edited log may hold must not reach a
// document that its readers take as ASCII.
std::string PrintableAscii(std::string_view text);

// UTC seconds as "YYYY-MM-DD"-style day number and the clock parts.
struct UtcParts {
  std::int64_t day;
  int hour, minute, second;
};
// Inline, as the contest files split the instant of every record.
inline UtcParts SplitUtc(std::int64_t utc) {
  std::int64_t day = utc / kSecondsPerDay;
  std::int64_t rest = utc % kSecondsPerDay;
  if (rest < 0) {
    rest += kSecondsPerDay;
    --day;
  }
  const int seconds = static_cast<int>(rest);
  return {day, seconds / 3600, seconds / 60 % 60, seconds % 60};
}

// Appends `number` in decimal; two digits with a leading zero; `text` padded with spaces to
// `width` (never cut). A contest file of a million records spends its time in these.
void AppendNumber(std::string& out, std::int64_t number);
void AppendTwoDigits(std::string& out, int number);
void AppendPadded(std::string& out, std::string_view text, std::size_t width);

// The text of a day, worked out once for a run of records on the same day.
class DayText {
 public:
  explicit DayText(std::string (*format)(std::int64_t)) : format_(format) {}
  const std::string& Of(std::int64_t day) {
    if (day != day_ || text_.empty()) {
      day_ = day;
      text_ = format_(day);
    }
    return text_;
  }

 private:
  std::string (*format_)(std::int64_t);
  std::int64_t day_ = 0;
  std::string text_;
};

// A text the writers put into record after record (a band's field, the day's date), kept with
// room to spare, so that putting a short one is a single fixed-size move.
class FixedPiece {
 public:
  static constexpr std::size_t kMove = 48;

  FixedPiece() : bytes_(kMove, '\0') {}
  explicit FixedPiece(std::string_view text) : bytes_(text), size_(text.size()) {
    if (bytes_.size() < kMove) bytes_.resize(kMove, '\0');
  }
  // Puts the piece at `out`, which has room for kMove bytes; returns the end of the piece.
  char* PutAt(char* out) const {
    if (size_ <= kMove) {
      std::memcpy(out, bytes_.data(), kMove);  // a fixed size: no call
    } else {
      std::memcpy(out, bytes_.data(), size_);
    }
    return out + size_;
  }
  std::size_t size() const { return size_; }

 private:
  std::string bytes_;
  std::size_t size_ = 0;
};

// Two digits of `number` (0 to 99) at `out`; returns their end.
inline char* PutTwoDigitsAt(char* out, int number) {
  out[0] = static_cast<char>('0' + number / 10);
  out[1] = static_cast<char>('0' + number % 10);
  return out + 2;
}

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_CONTEST_FILES_H_
