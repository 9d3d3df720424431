#include "queries/field_tally.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>

#include "log/record.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tovrin {
namespace {

// Tokens read ahead before their values go into the sets, so that the table reads of a whole
// batch are in flight at once rather than one after another.
constexpr std::size_t kBatch = 32;

// Bytes of a token searched for separators in one go; fields further in are found by the
// ordinary split.
constexpr std::size_t kWindow = 48;

// Bit i set for each "|" among the 48 bytes at `p`.
std::uint64_t SeparatorsOf(const char* p) {
#if defined(__SSE2__)
  const __m128i bar = _mm_set1_epi8(kFieldSeparator);
  std::uint64_t found = 0;
  for (int i = 0; i < 3; ++i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    found |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, bar)))}
             << (16 * i);
  }
  return found;
#else
  std::uint64_t found = 0;
  for (std::size_t i = 0; i < kWindow; ++i) found |= std::uint64_t{p[i] == kFieldSeparator} << i;
  return found;
#endif
}

// The fields 0 to count - 1 of `token`, as SplitFields gives them. The reader leaves readable
// bytes past every token's end, so the first 48 bytes are searched at once.
void SplitLeading(std::string_view token, int count, std::string_view* fields) {
  std::fill(fields, fields + count, std::string_view());
  std::uint64_t separators = SeparatorsOf(token.data());
  if (token.size() < kWindow) separators &= (std::uint64_t{1} << token.size()) - 1;
  std::size_t start = 0;
  int number = 0;
  for (; number < count && separators != 0; separators &= separators - 1) {
    const auto at = static_cast<std::size_t>(std::countr_zero(separators));
    fields[number++] = token.substr(start, at - start);
    start = at + 1;
  }
  if (number == count) return;
  if (token.size() > kWindow) {
    const RecordFields all = SplitFields(token);
    std::copy(all.begin(), all.begin() + count, fields);
    return;
  }
  fields[number] = token.substr(start);
}

}  // namespace

std::int64_t TallyFields(TextReader& log, std::span<const int> fields,
                         std::span<DistinctValues> sets) {
  static_assert(TextReader::kReadAhead >= kWindow &&
                TextReader::kReadAhead >= DistinctValues::kReadAhead + 8);
  const std::size_t wanted = std::min({fields.size(), sets.size(), std::size_t{kFieldCount}});
  int count = 0;
  for (std::size_t j = 0; j < wanted; ++j) {
    if (fields[j] >= 0 && fields[j] < kFieldCount) count = std::max(count, fields[j] + 1);
  }
  // The values of a batch of tokens are prepared (their table slots fetched) before they go into
  // the sets, so that the table reads of a whole batch are in flight at once rather than one
  // after another. A prepared value holds its bytes, so the token may go meanwhile.
  std::array<std::array<DistinctValues::Prepared, kFieldCount>, kBatch> pending;
  std::array<std::string_view, kFieldCount> split;
  std::size_t batch = 0;
  std::int64_t total = 0;
  const auto insertBatch = [&] {
    for (std::size_t i = 0; i < batch; ++i) {
      for (std::size_t j = 0; j < wanted; ++j) sets[j].Insert(pending[i][j]);
    }
    batch = 0;
  };
  log.ForEachToken(kQueryLineRoom, [&](std::string_view token) {
    ++total;
    SplitLeading(token, count, split.data());
    for (std::size_t j = 0; j < wanted; ++j) {
      const bool inRecord = fields[j] >= 0 && fields[j] < count;
      pending[batch][j] = sets[j].PrepareInPlace(inRecord ? split[fields[j]] : std::string_view());
    }
    if (++batch == kBatch) insertBatch();
    return true;
  });
  insertBatch();
  return total;
}

}  // namespace tovrin
