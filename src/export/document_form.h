#ifndef TOVRIN_EXPORT_DOCUMENT_FORM_H_
#define TOVRIN_EXPORT_DOCUMENT_FORM_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tovrin {

// A piece of an export document being built in memory, with its CR LF line ends, as it goes to
// the file. A record is written straight into reserved room, without a
// capacity check per character: exports of a million records spend their time here.
class DocumentText {
 public:
  // Room for at least `size` more bytes; write them from the returned pointer, then pass the
  // end of what was written to Used.
  char* Room(std::size_t size);
  void Used(const char* end) { size_ = static_cast<std::size_t>(end - buffer_.get()); }

  void Append(std::string_view text);

  std::string_view text() const { return {buffer_.get(), size_}; }
  std::size_t size() const { return size_; }
  void Clear() { size_ = 0; }

 private:
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
};

// How one kind of export document is written. The export run calls `head` once, `record` for
// every token of the log with its number (1 for the first) as decimal text, and `tail` once. The
// token and the number may be read 16 bytes past their ends (the log's reader and RecordNumber
// leave room for it).
struct DocumentForm {
  void (*head)(DocumentText& document, std::string_view callSign);
  void (*record)(DocumentText& document, std::string_view token, std::string_view number);
  void (*tail)(DocumentText& document);
};

// The most bytes a record number takes in a document: every 64-bit number fits.
inline constexpr std::size_t kNumberRoom = 20;

// Bytes that may be read past the start of a RecordNumber's text.
inline constexpr std::size_t kRecordNumberReadAhead = 16;

// A record number as the documents write it (decimal, no sign, padding or separators), kept as
// text and counted up in place: a million records must not cost a million conversions.
class RecordNumber {
 public:
  RecordNumber() { digits_[kNumberRoom - 1] = '0'; }
  // The next number; the first call gives "1".
  std::string_view Next() {
    std::size_t at = kNumberRoom;
    while (at > first_ && digits_[at - 1] == '9') digits_[--at] = '0';
    if (at == first_) {
      digits_[--first_] = '1';
    } else {
      ++digits_[at - 1];
    }
    return {digits_ + first_, kNumberRoom - first_};
  }

 private:
  char digits_[kNumberRoom + kRecordNumberReadAhead] = {};
  std::size_t first_ = kNumberRoom - 1;  // digits_[first_..] is the number so far
};

// Copies `length` bytes from `from` to `out` sixteen at a time and returns the end of them; for a
// source that may be read past its end (a token of the log's reader) into room with 16 bytes to
// spare, so that short pieces cost one fixed-size copy rather than a call.
inline char* PutPiece(char* out, const char* from, std::size_t length) {
  for (std::size_t done = 0; done < length; done += 16) std::memcpy(out + done, from + done, 16);
  return out + length;
}

// Copies `text` to `out` and returns the end of it.
inline char* Put(char* out, std::string_view text) {
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// Bit i set for each byte i of the 48 at `p` that equals one of `bytes`, or for each from 0x80
// up when `high` is set.
inline std::uint64_t BytesAmong48(const char* p, std::string_view bytes, bool high) {
  std::uint64_t found = 0;
#if defined(__SSE2__)
  for (std::size_t i = 0; i < 3; ++i) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    __m128i hits = high ? chunk : _mm_setzero_si128();  // the sign bit marks bytes from 0x80
    for (char c : bytes) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(c)));
    found |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(hits))} << (16 * i);
  }
#else
  for (int i = 0; i < 48; ++i) {
    const auto byte = static_cast<unsigned char>(p[i]);
    const bool hit = (high && byte >= 0x80) || bytes.find(p[i]) != std::string_view::npos;
    found |= std::uint64_t{hit} << i;
  }
#endif
  return found;
}

// Writes a record token that needs no escaping the fast way: its fields in pieces, each "|"
// written as `between`. Returns the end, or nullptr (nothing written) when the token holds one
// of `escaped` (or, with `high`, a byte from 0x80 up) or is too long to be looked at whole; the
// document then writes it byte by byte. The token must come from the log's reader, which lets
// it be read past its end, and `out` must have 16 bytes to spare. Inline, so that each
// document's constant texts are copied as such.
inline char* PutPlainRecord(char* out, std::string_view token, std::string_view between,
                            std::string_view escaped, bool high) {
  constexpr std::size_t kWindow = 48;
  if (token.empty() || token.size() > kWindow) return nullptr;
  const std::uint64_t inToken =
      token.size() == kWindow ? ~std::uint64_t{0} : (std::uint64_t{1} << token.size()) - 1;
  if ((BytesAmong48(token.data(), escaped, high) & inToken) != 0) return nullptr;
  std::uint64_t separators = BytesAmong48(token.data(), "|", false) & inToken;
  std::size_t start = 0;
  for (; separators != 0; separators &= separators - 1) {
    const auto at = static_cast<std::size_t>(std::countr_zero(separators));
    out = PutPiece(out, token.data() + start, at - start);
    out = Put(out, between);
    start = at + 1;
  }
  return PutPiece(out, token.data() + start, token.size() - start);
}

}  // namespace tovrin

#endif  // TOVRIN_EXPORT_DOCUMENT_FORM_H_
