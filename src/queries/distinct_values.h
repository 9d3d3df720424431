#ifndef TOVRIN_QUERIES_DISTINCT_VALUES_H_
#define TOVRIN_QUERIES_DISTINCT_VALUES_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "log/record.h"

namespace tovrin {

// The distinct non-empty values of one record field, in the order in which the log first shows
// them. A field value is at most 9 bytes, so each is kept as a fixed 16-byte key in an
// open-addressed table: one probe per token and no allocation per value, so a tabulation stays
// linear in the size of the log. Values compare byte for byte; fn31 and FN31 are two values.
class DistinctValues {
 public:
  static constexpr std::size_t kMaxValueSize = kFieldRoom - 1;

  // Bytes that must be readable from the start of a value given to PrepareInPlace.
  static constexpr std::size_t kReadAhead = 16;

  // A value made ready for Insert, its table slot already on its way into the cache. Preparing
  // the values of several tokens before inserting them lets their memory reads overlap.
  struct Prepared {
    // The value zero-padded to 15 bytes, then its length, as two little-endian words; a length
    // of 0 stands for no value.
    std::uint64_t low;
    std::uint64_t high;
    std::uint64_t hash;
  };

  DistinctValues();

  // `value` is cut to kMaxValueSize bytes.
  Prepared Prepare(std::string_view value) const;
  // The same for a value that lies in a buffer with at least kReadAhead readable bytes from its
  // start (the bytes past its end are read and ignored), which saves copying it byte by byte.
  Prepared PrepareInPlace(std::string_view value) const;
  // Adds the prepared value. Returns true when it was not there yet. An empty value is never
  // added.
  bool Insert(const Prepared& value);
  bool Insert(std::string_view value) { return Insert(Prepare(value)); }

  std::size_t size() const { return order_.size(); }
  // The i-th distinct value, in order of first appearance.
  std::string_view operator[](std::size_t i) const;

 private:
  struct Key {
    char bytes[16];  // as in Prepared; a length of 0 marks a free slot
    std::size_t length() const { return static_cast<unsigned char>(bytes[15]); }
  };
  static_assert(kMaxValueSize < sizeof(Key::bytes));

  static std::uint64_t Word(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
  }
  static std::uint64_t Hash(std::uint64_t low, std::uint64_t high);
  bool InsertNew(const Prepared& value, std::size_t i);
  void Grow();

  static constexpr std::size_t kCachedSlots = 2048;  // 32 KiB of slots

  // The bytes of a value of each length kept in the low and the high word.
  static constexpr std::uint64_t kLowMasks[kMaxValueSize + 1] = {
      0,     0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFF, 0xFFFFFFFFFFFF, 0xFFFFFFFFFFFFFF,
      ~0ull, ~0ull};
  static constexpr std::uint64_t kHighMasks[kMaxValueSize + 1] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF};

  std::vector<Key> slots_;  // size is a power of two, at most a quarter full
  std::size_t mask_;        // slots_.size() - 1
  int shift_;               // 64 less the bits of a slot number
  std::vector<Key> order_;
};

// Inline, as a tabulation calls these for every field of every record: the prepared value stays
// in registers on its way from the split to the table.

// The slot is taken from the high bits of the product, where every byte of the value counts.
inline std::uint64_t DistinctValues::Hash(std::uint64_t low, std::uint64_t high) {
  std::uint64_t h = low * 0x9E3779B97F4A7C15ull;
  h ^= (h >> 32) ^ high;
  return h * 0xFF51AFD7ED558CCDull;
}

inline DistinctValues::Prepared DistinctValues::PrepareInPlace(std::string_view value) const {
  const std::size_t length = value.size() < kMaxValueSize ? value.size() : kMaxValueSize;
  if (length == 0) return Prepared{0, 0, 0};
  // Keep the first `length` bytes of the two words and put the length in the last byte.
  Prepared prepared;
  prepared.low = Word(value.data()) & kLowMasks[length];
  prepared.high = (Word(value.data() + 8) & kHighMasks[length]) | (std::uint64_t{length} << 56);
  prepared.hash = Hash(prepared.low, prepared.high);
  // A small table stays in the nearest cache; only a large one gains from fetching ahead.
  if (mask_ >= kCachedSlots) __builtin_prefetch(slots_.data() + (prepared.hash >> shift_));
  return prepared;
}

inline bool DistinctValues::Insert(const Prepared& value) {
  if (value.high == 0) return false;  // length 0: no value
  const Key* const slots = slots_.data();
  for (std::size_t i = value.hash >> shift_;; i = (i + 1) & mask_) {
    // Most values of a log are there already: the match is tried first. The high word holds
    // the length, 0 in a free slot.
    const std::uint64_t low = Word(slots[i].bytes);
    const std::uint64_t high = Word(slots[i].bytes + 8);
    if (low == value.low && high == value.high) return false;
    if ((high >> 56) == 0) return InsertNew(value, i);
  }
}

}  // namespace tovrin

#endif  // TOVRIN_QUERIES_DISTINCT_VALUES_H_
