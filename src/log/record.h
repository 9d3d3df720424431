#ifndef TOVRIN_LOG_RECORD_H_
#define TOVRIN_LOG_RECORD_H_

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tovrin {

// Room, in bytes with the terminating zero, of the texts read from the window's controls.
inline constexpr std::size_t kCallSignRoom = 10;  // operator callsign: 9 characters
inline constexpr std::size_t kFieldRoom = 10;     // call, grid, band, mode: 9 characters
inline constexpr std::size_t kSignalRoom = 4;     // signal report: 3 characters
inline constexpr std::size_t kTimeRoom = 9;       // "HH:MM:SS"
// Room of the token buffer of the commands that read whole records (Log, the exports) and of
// those that read only the first fields (Lookup, Score).
inline constexpr std::size_t kLineRoom = 200;
inline constexpr std::size_t kQueryLineRoom = 100;

// The operator's files: callsign followed by one of these.
inline constexpr std::string_view kLogExtension = ".LOG";
inline constexpr std::string_view kTextExtension = ".TXT";
inline constexpr std::string_view kHtmlExtension = ".HTM";
inline constexpr std::string_view kRtfExtension = ".RTF";
inline constexpr std::string_view kBandExtension = ".BND";
inline constexpr std::string_view kGridExtension = ".GRD";
inline constexpr std::string_view kCallExtension = ".CLL";

// Field numbers of a contact record: call|grid|band|mode|time|signal.
enum FieldNumber : int {
  kCallField = 0,
  kGridField = 1,
  kBandField = 2,
  kModeField = 3,
  kTimeField = 4,
  kSignalField = 5,
};
inline constexpr int kFieldCount = 6;
inline constexpr char kFieldSeparator = '|';

// Upper-cases a to z and turns every byte that is not an ASCII letter or digit into "_", in
// place. No locale: accented letters become "_" like any byte from 0x80 up. Length never changes.
void LegalString(std::string& text);

// Turns each byte of a signal report that would change how its record reads back (the six
// whitespace bytes, 0x1A and "|") into "_", in place. The signal is stored otherwise as typed.
void LegalSignal(std::string& signal);

// What reading a control with `room` bytes gives: its first room - 1 bytes.
std::string CutToRoom(std::string_view text, std::size_t room);

// A text as every command takes it from the window: cut to its room, then sanitized. The one
// place where a field is made fit for the log and for a file name.
std::string SanitizedField(std::string_view text, std::size_t room);

// The callsign followed by the extension, e.g. "Q1ABC.LOG"; no directory part.
std::string FileName(std::string_view callSign, std::string_view extension);

// The six fields of one token, each as it stands in the token (not cut). Characters after the
// sixth "|" are dropped; a token with fewer separators leaves the later fields empty.
using RecordFields = std::array<std::string_view, kFieldCount>;
RecordFields SplitFields(std::string_view token);

// Whether `token` begins with `text`; the first byte is tried before the rest, as most records of
// a log do not begin with the call looked for.
inline bool BeginsWith(std::string_view token, std::string_view text) {
  if (text.empty()) return true;
  if (token.size() < text.size() || token[0] != text[0]) return false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (token[i] != text[i]) return false;
  }
  return true;
}

// Bit i set for each "|" among the 48 bytes at `p`.
inline std::uint64_t SeparatorsOf48(const char* p) {
#if defined(__SSE2__)
  const __m128i bar = _mm_set1_epi8(kFieldSeparator);
  std::uint64_t found = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    found |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, bar)))}
             << (16 * i);
  }
  return found;
#else
  std::uint64_t found = 0;
  for (std::size_t i = 0; i < 48; ++i) found |= std::uint64_t{p[i] == kFieldSeparator} << i;
  return found;
#endif
}

// SplitFields for a token that the log's reader handed out, which may be read past its end
// (TextReader::kReadAhead): its separators are found 48 bytes at a time. Inline, as the passes
// over a whole log split every record.
inline RecordFields SplitToken(std::string_view token) {
  constexpr std::size_t kWindow = 48;
  if (token.empty() || token.size() > kWindow) return SplitFields(token);
  std::uint64_t separators = SeparatorsOf48(token.data());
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

// The first eight bytes of a call, as a word to hold against the start of every token of a log:
// a record for another call fails on one comparison that is nearly always false, rather than on
// its first byte, which a quarter of the records of a log may share.
class CallPrefix {
 public:
  explicit CallPrefix(std::string_view call) {
    char bytes[8] = {};
    const std::size_t length = std::min<std::size_t>(call.size(), sizeof bytes);
    if (length > 0) std::memcpy(bytes, call.data(), length);
    std::memcpy(&word_, bytes, sizeof word_);
    mask_ = length == sizeof bytes ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * length)) - 1;
  }
  // Whether `token`, from the log's reader (which may be read past its end), may begin with the
  // call; a full comparison decides.
  bool MayBeginWith(std::string_view token) const {
    std::uint64_t start;
    std::memcpy(&start, token.data(), sizeof start);
    return (start & mask_) == word_;
  }

 private:
  std::uint64_t word_ = 0;
  std::uint64_t mask_ = 0;
};

// A field as a command's field buffer of `room` bytes keeps it: its first room - 1 bytes.
inline std::string_view CutField(std::string_view field, std::size_t room = kFieldRoom) {
  return field.substr(0, room - 1);
}

// The number of tokens in the operator's log (the callsign already sanitized); 0 when the log
// is missing or cannot be read.
std::int64_t CountContacts(std::string_view callSign);

}  // namespace tovrin

#endif  // TOVRIN_LOG_RECORD_H_
