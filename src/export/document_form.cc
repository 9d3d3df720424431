#include "export/document_form.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tovrin {

char* DocumentText::Room(std::size_t size) {
  if (capacity_ - size_ < size) {
    const std::size_t capacity = std::max(2 * capacity_, size_ + size);
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::memcpy(grown.get(), buffer_.get(), size_);
    buffer_ = std::move(grown);
    capacity_ = capacity;
  }
  return buffer_.get() + size_;
}

void DocumentText::Append(std::string_view text) {
  char* out = Room(text.size());
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  Used(out + text.size());
}

namespace {

// Bit i set for each byte i of the 48 at `p` that equals one of `bytes`, or for each from 0x80
// up when `high` is set.
std::uint64_t BytesAmong48(const char* p, std::string_view bytes, bool high) {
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

}  // namespace

char* PutPlainRecord(char* out, std::string_view token, std::string_view between,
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
