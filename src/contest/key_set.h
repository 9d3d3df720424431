#ifndef TOVRIN_CONTEST_KEY_SET_H_
#define TOVRIN_CONTEST_KEY_SET_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tovrin {

// A set of nonzero 64-bit keys in one flat table (open addressing, linear probing): 8 to 16
// bytes per key, where a node-based set would take 40 or more. The contest score keeps one
// per band of the (call, grid square) pairs worked on it.
class KeySet {
 public:
  // Adds `key` (never 0); false when it was there already.
  bool Insert(std::uint64_t key);
  std::size_t size() const { return size_; }

 private:
  void Grow();

  std::vector<std::uint64_t> slots_;
  std::size_t size_ = 0;
};

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_KEY_SET_H_
