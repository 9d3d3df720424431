#include "export/document_form.h"

#include <algorithm>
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

std::uint64_t BytesAmong48(const char* p, std::string_view bytes, bool high) {
  std::uint64_t found = 0;
#if defined(__SSE2__)
  for (int i = 0; i < 3; ++i) {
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

}  // namespace tovrin
