#include "log/record.h"

#include <cstring>

#include "base/text_file.h"

namespace tovrin {

void LegalString(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
      c = '_';
    }
  }
}

void LegalSignal(std::string& signal) {
  for (char& c : signal) {
    switch (c) {
      case 0x09:
      case 0x0A:
      case 0x0B:
      case 0x0C:
      case 0x0D:
      case 0x20:
      case 0x1A:
      case kFieldSeparator:
        c = '_';
        break;
      default:
        break;
    }
  }
}

std::string CutToRoom(std::string_view text, std::size_t room) {
  return std::string(text.substr(0, room == 0 ? 0 : room - 1));
}

std::string SanitizedField(std::string_view text, std::size_t room) {
  std::string field = CutToRoom(text, room);
  LegalString(field);
  return field;
}

std::string FileName(std::string_view callSign, std::string_view extension) {
  std::string name(callSign);
  name.append(extension);
  return name;
}

RecordFields SplitFields(std::string_view token) {
  // One plain pass: fields are short, so this beats a search call per field.
  RecordFields fields{};
  int number = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (token[i] != kFieldSeparator) continue;
    fields[number] = token.substr(start, i - start);
    if (++number == kFieldCount) return fields;  // what follows the sixth "|" is dropped
    start = i + 1;
  }
  fields[number] = token.substr(start);
  return fields;
}

std::int64_t CountContacts(std::string_view callSign) {
  TextReader log(FileName(callSign, kLogExtension), LockKind::kShared);
  std::int64_t contacts = 0;
  log.ForEachToken(kLineRoom, [&](std::string_view) { return ++contacts > 0; });
  return contacts;
}

}  // namespace tovrin
