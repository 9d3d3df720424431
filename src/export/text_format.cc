#include "export/text_format.h"

#include <bit>
#include <cstring>
#include <string>
#include <string_view>

#include "base/text_file.h"
#include "log/record.h"

namespace tovrin {
namespace {

constexpr std::size_t kPageWidth = 80;
constexpr std::size_t kColumnWidth = 10;
// The signal of the text table keeps 4 characters, one more than the Log command writes.
constexpr std::size_t kTextSignalRoom = 5;
constexpr std::string_view kTitle = "Log file of ";
constexpr std::string_view kLabels[] = {"Call", "Grid", "Band", "Mode", "Time", "Signal"};
constexpr std::string_view kNumberLabel = "Number";
// Six fields of at most 9 characters, the number and the line end.
constexpr std::size_t kRecordRoom = kFieldCount * kColumnWidth + kNumberRoom + 2;

// Right-aligns `value` in a column of 10; a longer value is written whole.
char* PutColumn(char* out, std::string_view value) {
  if (value.size() < kColumnWidth) {
    std::memset(out, ' ', kColumnWidth - value.size());
    out += kColumnWidth - value.size();
  }
  return Put(out, value);
}

void AppendHead(DocumentText& document, std::string_view callSign) {
  const std::size_t length = kTitle.size() + callSign.size();
  document.Append(std::string(length < kPageWidth ? (kPageWidth - length) / 2 : 0, ' '));
  document.Append(kTitle);
  document.Append(callSign);
  document.Append("\r\n\r\n");
  for (std::string_view label : kLabels) {
    char* out = document.Room(kColumnWidth + label.size());
    document.Used(PutColumn(out, label));
  }
  document.Append(kNumberLabel);
  document.Append("\r\n");
}

// PutColumn for a value of at most 9 bytes that may be read 16 bytes from its start: two
// fixed-size copies instead of a loop. Up to 16 bytes past the column are written over; the
// next column, or the line end, writes them again.
char* PutShortColumn(char* out, std::string_view value) {
  static constexpr char kSpaces[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                       ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::memcpy(out, kSpaces, sizeof kSpaces);
  if (!value.empty()) std::memcpy(out + kColumnWidth - value.size(), value.data(), 16);
  return out + kColumnWidth;
}

// The six columns of a record: each field cut to its room and right-aligned.
char* PutFieldColumns(char* out, std::string_view token) {
  static_assert(TextReader::kReadAhead >= 48);
  const auto room = [](int field) { return field == kSignalField ? kTextSignalRoom : kFieldRoom; };
  if (token.size() > 48) {
    const RecordFields fields = SplitFields(token);
    for (int field = 0; field < kFieldCount; ++field) {
      out = PutShortColumn(out, CutField(fields[field], room(field)));
    }
    return out;
  }
  // The fields go to their columns as their separators are found, with no array between.
  std::uint64_t separators = SeparatorsOf48(token.data());
  if (token.size() < 48) separators &= (std::uint64_t{1} << token.size()) - 1;
  std::size_t start = 0;
  int field = 0;
  for (; field < kFieldCount - 1 && separators != 0; ++field, separators &= separators - 1) {
    const auto at = static_cast<std::size_t>(std::countr_zero(separators));
    out = PutShortColumn(out, CutField(token.substr(start, at - start), room(field)));
    start = at + 1;
  }
  // The last field found ends at the next separator, if any: what follows the sixth is dropped.
  const std::size_t end =
      separators != 0 ? static_cast<std::size_t>(std::countr_zero(separators)) : token.size();
  out = PutShortColumn(out, CutField(token.substr(start, end - start), room(field)));
  for (++field; field < kFieldCount; ++field) out = PutShortColumn(out, std::string_view());
  return out;
}

void AppendRecord(DocumentText& document, std::string_view token, std::string_view number) {
  static_assert(TextReader::kReadAhead >= 16 && kRecordNumberReadAhead >= 16);
  char* out = PutFieldColumns(document.Room(kRecordRoom + 16), token);
  out = number.size() < kColumnWidth ? PutShortColumn(out, number) : PutColumn(out, number);
  *out++ = '\r';
  *out++ = '\n';
  document.Used(out);
}

void AppendTail(DocumentText&) {}

}  // namespace

const DocumentForm kTextForm = {AppendHead, AppendRecord, AppendTail};

}  // namespace tovrin
