#include "queries/distinct_values.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tovrin {
namespace {

// Keys are laid out as little-endian words: the length sits in the top byte of the second.
static_assert(std::endian::native == std::endian::little);

constexpr int kFirstTableBits = 6;

}  // namespace

DistinctValues::DistinctValues()
    : slots_(std::size_t{1} << kFirstTableBits, Key{}),
      mask_(slots_.size() - 1),
      shift_(64 - kFirstTableBits) {}

DistinctValues::Prepared DistinctValues::Prepare(std::string_view value) const {
  char padded[kReadAhead] = {};
  value = value.substr(0, kMaxValueSize);
  std::memcpy(padded, value.data(), value.size());
  return PrepareInPlace(std::string_view(padded, value.size()));
}

bool DistinctValues::InsertNew(const Prepared& value, std::size_t i) {
  Key& slot = slots_[i];
  std::memcpy(slot.bytes, &value.low, 8);
  std::memcpy(slot.bytes + 8, &value.high, 8);
  order_.push_back(slot);
  if (order_.size() * 4 > slots_.size()) Grow();
  return true;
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
  mask_ = slots_.size() - 1;
}

}  // namespace tovrin
