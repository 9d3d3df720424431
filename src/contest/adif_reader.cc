#include "contest/adif_reader.h"

namespace tovrin {
namespace {

// ADIF lengths are counts of bytes; no field of a log is anywhere near this long.
constexpr std::size_t kLongestField = 1 << 20;

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

std::optional<std::string_view> AdifRecord::Get(std::string_view name) const {
  for (const auto& [field, data] : fields) {
    if (field == name) return data;
  }
  return std::nullopt;
}

AdifFile ReadAdi(std::string_view text) {
  AdifFile file;
  std::size_t at = 0;
  // A file whose first text (after blank space, or the byte-order mark some programs write)
  // is not "<" begins with a header, which must end with <EOH>.
  const std::size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  bool inHeader = first != std::string_view::npos && text[first] != '<';
  AdifRecord record;
  record.number = 1;
  const auto mistake = [&](const std::string& what) {
    file.records.clear();
    file.mistake =
        (inHeader ? std::string("the header") : "record " + std::to_string(record.number)) + ": " +
        what;
    return file;
  };
  for (;;) {
    const std::size_t open = text.find('<', at);
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) return mistake("a tag that does not end with \">\"");
    const std::string_view tag = text.substr(open + 1, close - open - 1);
    const std::size_t colon = tag.find(':');
    const std::string name = Upper(tag.substr(0, colon));
    at = close + 1;
    if (colon == std::string_view::npos) {
      if (name == "EOH") {
        inHeader = false;
        record.fields.clear();
        continue;
      }
      if (name == "EOR") {
        if (inHeader) return mistake("<EOR> before the header's <EOH>");
        file.records.push_back(std::move(record));
        record = AdifRecord{};
        record.number = static_cast<std::int64_t>(file.records.size()) + 1;
        continue;
      }
      if (inHeader) continue;  // the header's own text may hold such a thing
      return mistake("field <" + std::string(tag) + "> has no length");
    }
    std::string_view length = tag.substr(colon + 1);
    length = length.substr(0, length.find(':'));  // a data type may follow
    std::size_t size = 0;
    bool digits = !length.empty();
    for (char c : length) {
      digits = digits && c >= '0' && c <= '9';
      if (digits) size = size * 10 + static_cast<std::size_t>(c - '0');
      if (size > kLongestField) digits = false;
    }
    if (!digits || name.empty())
      return mistake("field <" + std::string(tag) + "> has a bad length");
    if (size > text.size() - at) return mistake("field " + name + " runs past the end of the file");
    record.fields.emplace_back(name, std::string(text.substr(at, size)));
    at += size;
  }
  if (inHeader) return mistake("no <EOH> at its end");
  if (!record.fields.empty()) return mistake("no <EOR> at its end");
  return file;
}

}  // namespace tovrin
