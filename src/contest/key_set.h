#ifndef TOVRIN_CONTEST_KEY_SET_H_
#define TOVRIN_CONTEST_KEY_SET_H_

#include <cstddef>
#include <cstdint>

namespace tovrin {

// A set of nonzero 64-bit keys in one flat table (open addressing, linear probing): 8 to 16
// bytes per key, where a node-based set would take 40 or more. The contest score keeps one
// per band of the (call, grid square) pairs worked on it.
class KeySet {
 public:
  KeySet() = default;
  ~KeySet();
  KeySet(const KeySet&) = delete;
  KeySet& operator=(const KeySet&) = delete;

  // Adds `key` (never 0); false when it was there already.
  bool Insert(std::uint64_t key);
  std::size_t size() const { return size_; }
  // Asks the processor to fetch the slot where `key` would go, so that an Insert a little later
  // finds it in the cache: the table is far larger than the cache, and each key lands at random.
  void Prefetch(std::uint64_t key) const;

 private:
  void Grow();

  std::uint64_t* slots_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
};

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_KEY_SET_H_
