#ifndef TOVRIN_CONTEST_CONTEST_FILES_H_
#define TOVRIN_CONTEST_CONTEST_FILES_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "base/notice.h"
#include "base/text_file.h"

namespace tovrin {

// What the contest documents share with the exports: the notice for a document that could not
// be written out, and the writing of a document in large pieces.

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
UtcParts SplitUtc(std::int64_t utc);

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

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_CONTEST_FILES_H_
