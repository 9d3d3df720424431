#include "queries/distinct_values.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tovrin {
namespace {

// Keys are laid out as little-endian words: the length sits in the top byte of the second.
static_assert(std::endian::native == std::endian::little);

constexpr int kFirstTableBits = 6;

std::uint64_t Word(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

}  // namespace

DistinctValues::DistinctValues()
    : slots_(std::size_t{1} << kFirstTableBits, Key{}), shift_(64 - kFirstTableBits) {}

// The slot is taken from the high bits of the product, where every byte of the value counts.
std::uint64_t DistinctValues::Hash(std::uint64_t low, std::uint64_t high) {
  std::uint64_t h = low * 0x9E3779B97F4A7C15ull;
  h ^= (h >> 32) ^ high;
  return h * 0xFF51AFD7ED558CCDull;
}

DistinctValues::Prepared DistinctValues::Prepare(std::string_view value) const {
  char padded[kReadAhead] = {};
  value = value.substr(0, kMaxValueSize);
  std::memcpy(padded, value.data(), value.size());
  return PrepareInPlace(std::string_view(padded, value.size()));
}

DistinctValues::Prepared DistinctValues::PrepareInPlace(std::string_view value) const {
  const std::size_t length = std::min(value.size(), kMaxValueSize);
  if (length == 0) return Prepared{0, 0, 0};
  // Keep the first `length` bytes of the two words and put the length in the last byte.
  const std::uint64_t lowMask = length >= 8 ? ~0ull : (1ull << (8 * length)) - 1;
  const std::uint64_t highMask = length <= 8 ? 0 : (1ull << (8 * (length - 8))) - 1;
  Prepared prepared;
  prepared.low = Word(value.data()) & lowMask;
  prepared.high = (Word(value.data() + 8) & highMask) | (std::uint64_t{length} << 56);
  prepared.hash = Hash(prepared.low, prepared.high);
  __builtin_prefetch(&slots_[prepared.hash >> shift_]);
  return prepared;
}

bool DistinctValues::Insert(const Prepared& value) {
  if (value.high == 0) return false;  // length 0: no value
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = value.hash >> shift_;; i = (i + 1) & mask) {
    Key& slot = slots_[i];
    if (slot.length() == 0) {
      std::memcpy(slot.bytes, &value.low, 8);
      std::memcpy(slot.bytes + 8, &value.high, 8);
      order_.push_back(slot);
      if (order_.size() * 2 > slots_.size()) Grow();
      return true;
    }
    if (Word(slot.bytes) == value.low && Word(slot.bytes + 8) == value.high) return false;
  }
}

std::string_view DistinctValues::operator[](std::size_t i) const {
  return std::string_view(order_[i].bytes, order_[i].length());
}

void DistinctValues::Grow() {
  std::vector<Key> bigger(slots_.size() * 2, Key{});
  const std::size_t mask = bigger.size() - 1;
  --shift_;
  for (const Key& key : order_) {
    std::size_t i = Hash(Word(key.bytes), Word(key.bytes + 8)) >> shift_;
    while (bigger[i].length() != 0) i = (i + 1) & mask;
    bigger[i] = key;
  }
  slots_.swap(bigger);
}

}  // namespace tovrin
