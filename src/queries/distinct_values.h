#ifndef TOVRIN_QUERIES_DISTINCT_VALUES_H_
#define TOVRIN_QUERIES_DISTINCT_VALUES_H_

#include <cstddef>
#include <cstdint>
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

  DistinctValues();

  // Adds `value` (cut to kMaxValueSize bytes). Returns true when it was not there yet. An empty
  // value is never added.
  bool Insert(std::string_view value);

  std::size_t size() const { return order_.size(); }
  // The i-th distinct value, in order of first appearance.
  std::string_view operator[](std::size_t i) const;

 private:
  // A value zero-padded to 15 bytes, then its length in the last byte; length 0 marks a free
  // slot.
  struct Key {
    char bytes[16];
    std::size_t length() const { return static_cast<unsigned char>(bytes[15]); }
  };
  static_assert(kMaxValueSize < sizeof(Key::bytes));

  static std::uint64_t Hash(const Key& key);
  static bool Equal(const Key& a, const Key& b);
  void Grow();

  std::vector<Key> slots_;  // size is a power of two, at most half full
  std::vector<Key> order_;
};

}  // namespace tovrin

#endif  // TOVRIN_QUERIES_DISTINCT_VALUES_H_
