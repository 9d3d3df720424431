#ifndef TOVRIN_CONTEST_KEY_SET_H_
#define TOVRIN_CONTEST_KEY_SET_H_

#include <cstddef>
#include <cstdint>

namespace tovrin {

// A set of nonzero 64-bit keys in one flat table (open addressing, linear probing): 10 to 21
// bytes per key, where a node-based set would take 40 or more. The contest score keeps one
// per band of the (call, grid square) pairs worked on it.
class KeySet {
 public:
  KeySet() = default;
  ~KeySet();
  KeySet(const KeySet&) = delete;
  KeySet& operator=(const KeySet&) = delete;

  // Adds `key` (never 0); false when it was there already.
  bool Insert(std::uint64_t key) {
    if (size_ >= limit_) Grow();
    const std::size_t mask = capacity_ - 1;
    for (std::size_t at = Home(key, mask);; at = (at + 1) & mask) {
      if (slots_[at] == key) return false;
      if (slots_[at] == 0) {
        slots_[at] = key;
        ++size_;
        return true;
      }
    }
  }
  std::size_t size() const { return size_; }
  // Asks the processor to fetch the slot where `key` would go, so that an Insert a little later
  // finds it in the cache: the table is far larger than the cache, and each key lands at random.
  void Prefetch(std::uint64_t key) const {
    if (capacity_ != 0) __builtin_prefetch(slots_ + Home(key, capacity_ - 1), 1);
  }

 private:
  // A multiplicative hash spreads keys that differ in a few low bits.
  static std::size_t Home(std::uint64_t key, std::size_t mask) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 17) & mask;
  }
  void Grow();

  std::uint64_t* slots_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
  std::size_t limit_ = 0;  // the size at which the table grows
};

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_KEY_SET_H_
