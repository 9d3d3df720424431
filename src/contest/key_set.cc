#include "contest/key_set.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace tovrin {
namespace {

constexpr std::size_t kFirstSize = 1024;
// A large table is touched at random, one key at a time: in pages of 2 MB the processor finds
// its place without a page-table walk for each key.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

bool Mapped(std::size_t bytes) { return bytes >= kHugePage; }

// A large table comes straight from the system, already zero, so its pages are cleared once (by
// the system, as they are first touched) and not a second time here.
std::uint64_t* NewTable(std::size_t slots) {
  const std::size_t bytes = slots * sizeof(std::uint64_t);
  if (!Mapped(bytes)) {
    void* memory = std::calloc(slots, sizeof(std::uint64_t));
    if (memory == nullptr) throw std::bad_alloc();
    return static_cast<std::uint64_t*>(memory);
  }
  // Mapped with a huge page's slack, then cut to a huge-page boundary at both ends.
  void* mapped = ::mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) ::munmap(mapped, aligned - start);
  const std::size_t tail = kHugePage - (aligned - start);
  // The addresses are the mapping's own, aligned by arithmetic: nothing else points there.
  if (tail > 0)
    ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);  // NOLINT(performance-no-int-to-ptr)
  void* memory = reinterpret_cast<void*>(aligned);             // NOLINT(performance-no-int-to-ptr)
  ::madvise(memory, bytes, MADV_HUGEPAGE);
  return static_cast<std::uint64_t*>(memory);
}

void FreeTable(std::uint64_t* slots, std::size_t capacity) {
  if (slots == nullptr) return;
  const std::size_t bytes = capacity * sizeof(std::uint64_t);
  if (Mapped(bytes)) {
    ::munmap(slots, bytes);
  } else {
    std::free(slots);
  }
}

}  // namespace

KeySet::~KeySet() { FreeTable(slots_, capacity_); }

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
  FreeTable(slots_, capacity_);
  slots_ = slots;
  capacity_ = capacity;
  // Up to three quarters full: a probe mostly stays within the cache line of its first slot,
  // and the tables take half the memory (and the clearing) of a half-full one.
  limit_ = capacity / 4 * 3;
}

}  // namespace tovrin
