#ifndef TOVRIN_CONTEST_TEXT16_H_
#define TOVRIN_CONTEST_TEXT16_H_

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tovrin {

// The texts of a contact record (at most 9 bytes) handled 16 bytes at a time: a pass over a
// million records must not loop over each byte of each text. Every function reads and writes
// all 16 bytes of its buffers.

// The first `size` (at most 16) bytes of `from` at `to`, and zeros after them.
inline void CopyCut16(char* to, const char* from, std::size_t size) {
#if defined(__SSE2__)
  const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m128i keep = _mm_cmplt_epi8(index, _mm_set1_epi8(static_cast<char>(size)));
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_and_si128(bytes, keep));
#else
  char bytes[16];
  std::memcpy(bytes, from, 16);
  for (std::size_t i = 0; i < 16; ++i) to[i] = i < size ? bytes[i] : '\0';
#endif
}

// `from` at `to` with each byte `what` as `with`.
inline void Replace16(char* to, const char* from, char what, char with) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  const __m128i found = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(what));
  const __m128i replaced =
      _mm_or_si128(_mm_andnot_si128(found, bytes), _mm_and_si128(found, _mm_set1_epi8(with)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), replaced);
#else
  char bytes[16];
  std::memcpy(bytes, from, 16);
  for (std::size_t i = 0; i < 16; ++i) to[i] = bytes[i] == what ? with : bytes[i];
#endif
}

// `from` at `to` with each byte outside printable ASCII (0x20 to 0x7E) as "?"; returns
// to + size, the end of the text of `size` bytes.
inline char* PutPrintable16(char* to, const char* from, std::size_t size) {
#if defined(__SSE2__)
  // Compared as signed bytes, so that the bytes from 0x80 up fall below 0x20.
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  const __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(0x1F)),
                                          _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x7F)));
  const __m128i put = _mm_or_si128(_mm_and_si128(printable, bytes),
                                   _mm_andnot_si128(printable, _mm_set1_epi8('?')));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), put);
#else
  char bytes[16];
  std::memcpy(bytes, from, 16);
  for (std::size_t i = 0; i < 16; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    to[i] = c < 0x20 || c > 0x7E ? '?' : bytes[i];
  }
#endif
  return to + size;
}

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_TEXT16_H_
