#include "export/text_format.h"

#include <string>
#include <string_view>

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

// Right-aligns `value` in a column of 10; a longer value is written whole.
void AppendColumn(std::string& document, std::string_view value) {
  if (value.size() < kColumnWidth) document.append(kColumnWidth - value.size(), ' ');
  document.append(value);
}

void AppendHead(std::string& document, std::string_view callSign) {
  const std::size_t length = kTitle.size() + callSign.size();
  document.append((kPageWidth - length) / 2, ' ');
  document.append(kTitle).append(callSign).append("\n\n");
  for (std::string_view label : kLabels) AppendColumn(document, label);
  document.append(kNumberLabel).append("\n");
}

void AppendRecord(std::string& document, std::string_view token, std::int64_t number) {
  const RecordFields fields = SplitFields(token);
  for (int field = 0; field < kFieldCount; ++field) {
    const std::size_t room = field == kSignalField ? kTextSignalRoom : kFieldRoom;
    AppendColumn(document, CutField(fields[field], room));
  }
  std::string digits;
  AppendNumber(digits, number);
  AppendColumn(document, digits);
  document.append("\n");
}

void AppendTail(std::string&) {}

}  // namespace

const DocumentForm kTextForm = {AppendHead, AppendRecord, AppendTail};

}  // namespace tovrin
