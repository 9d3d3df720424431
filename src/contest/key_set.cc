#include "contest/key_set.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace tovrin {
namespace {

constexpr std::size_t kFirstSize = 1024;
// A large table is touched at random, one key at a time: in pages of 2 MB the processor finds
// its place without a page-table walk for each key.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

// A multiplicative hash spreads keys that differ in a few low bits.
std::size_t Home(std::uint64_t key, std::size_t mask) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 17) & mask;
}

std::uint64_t* NewTable(std::size_t slots) {
  const std::size_t bytes = slots * sizeof(std::uint64_t);
  void* memory = nullptr;
  if (bytes >= kHugePage) {
    if (::posix_memalign(&memory, kHugePage, bytes) != 0) memory = nullptr;
    if (memory != nullptr) ::madvise(memory, bytes, MADV_HUGEPAGE);
  } else {
    memory = std::malloc(bytes);
  }
  if (memory == nullptr) throw std::bad_alloc();
  std::memset(memory, 0, bytes);
  return static_cast<std::uint64_t*>(memory);
}

}  // namespace

KeySet::~KeySet() { std::free(slots_); }

void KeySet::Prefetch(std::uint64_t key) const {
  if (capacity_ != 0) __builtin_prefetch(slots_ + Home(key, capacity_ - 1));
}

bool KeySet::Insert(std::uint64_t key) {
  if ((size_ + 1) * 2 > capacity_) Grow();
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

void KeySet::Grow() {
  const std::size_t capacity = capacity_ == 0 ? kFirstSize : capacity_ * 2;
  std::uint64_t* slots = NewTable(capacity);
  const std::size_t mask = capacity - 1;
  for (std::size_t i = 0; i < capacity_; ++i) {
    const std::uint64_t key = slots_[i];
    if (key == 0) continue;
    std::size_t at = Home(key, mask);
    while (slots[at] != 0) at = (at + 1) & mask;
    slots[at] = key;
  }
  std::free(slots_);
  slots_ = slots;
  capacity_ = capacity;
}

}  // namespace tovrin
