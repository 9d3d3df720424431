#include "queries/distinct_values.h"

#include <cstring>

namespace tovrin {
namespace {

constexpr std::size_t kFirstTableSize = 64;

std::uint64_t Word(const void* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

}  // namespace

DistinctValues::DistinctValues() : slots_(kFirstTableSize, Key{}) {}

std::uint64_t DistinctValues::Hash(const Key& key) {
  std::uint64_t h = Word(key.bytes) ^ (Word(key.bytes + 8) * 0x9E3779B97F4A7C15ull);
  h *= 0xFF51AFD7ED558CCDull;
  return h ^ (h >> 29);
}

bool DistinctValues::Equal(const Key& a, const Key& b) {
  return Word(a.bytes) == Word(b.bytes) && Word(a.bytes + 8) == Word(b.bytes + 8);
}

bool DistinctValues::Insert(std::string_view value) {
  value = value.substr(0, kMaxValueSize);
  if (value.empty()) return false;
  Key key{};
  std::memcpy(key.bytes, value.data(), value.size());
  key.bytes[15] = static_cast<char>(value.size());
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
    Key& slot = slots_[i];
    if (slot.length() == 0) {
      slot = key;
      order_.push_back(key);
      if (order_.size() * 2 > slots_.size()) Grow();
      return true;
    }
    if (Equal(slot, key)) return false;
  }
}

std::string_view DistinctValues::operator[](std::size_t i) const {
  return std::string_view(order_[i].bytes, order_[i].length());
}

void DistinctValues::Grow() {
  std::vector<Key> bigger(slots_.size() * 2, Key{});
  const std::size_t mask = bigger.size() - 1;
  for (const Key& key : order_) {
    std::size_t i = Hash(key) & mask;
    while (bigger[i].length() != 0) i = (i + 1) & mask;
    bigger[i] = key;
  }
  slots_.swap(bigger);
}

}  // namespace tovrin
