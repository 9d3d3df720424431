#include "log/record.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

constexpr std::size_t kWindow = 48;
static_assert(TextReader::kReadAhead >= kWindow);

// Bit i set for each "|" among the 48 bytes at `p`.
std::uint64_t SeparatorsOf(const char* p) {
#if defined(__SSE2__)
  const __m128i bar = _mm_set1_epi8(kFieldSeparator);
  std::uint64_t found = 0;
  for (int i = 0; i < 3; ++i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    found |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, bar)))}
             << (16 * i);
  }
  return found;
#else
  std::uint64_t found = 0;
  for (std::size_t i = 0; i < kWindow; ++i) found |= std::uint64_t{p[i] == kFieldSeparator} << i;
  return found;
#endif
}

}  // namespace

RecordFields SplitToken(std::string_view token) {
  if (token.size() > kWindow) return SplitFields(token);
  std::uint64_t separators = SeparatorsOf(token.data());
  if (token.size() < kWindow) separators &= (std::uint64_t{1} << token.size()) - 1;
  RecordFields fields{};
  std::size_t start = 0;
  int number = 0;
  for (; separators != 0; separators &= separators - 1) {
    const auto at = static_cast<std::size_t>(std::countr_zero(separators));
    fields[number] = token.substr(start, at - start);
    if (++number == kFieldCount) return fields;  // what follows the sixth "|" is dropped
    start = at + 1;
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
