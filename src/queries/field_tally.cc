#include "queries/field_tally.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>
#include <vector>

#include "log/record.h"

namespace tovrin {
namespace {

// Tokens read ahead before their values go into the sets, so that the table reads of a whole
// batch are in flight at once rather than one after another.
constexpr std::size_t kBatch = 32;

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
constexpr std::uint64_t kSeparators = kOnes * static_cast<unsigned char>(kFieldSeparator);

// Position of the first "|" in the 8 bytes at `p`, or 8 when there is none. Only the lowest
// flagged byte is exact, which is the one taken.
std::size_t FirstSeparator(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  const std::uint64_t x = word ^ kSeparators;
  const std::uint64_t found = (x - kOnes) & ~x & kHighBits;
  return found == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(found)) / 8;
}

// The fields 0 to count - 1 of `token`, as SplitFields gives them. The token lies in a buffer
// with at least 8 readable bytes past its end, so it is searched eight bytes at a time.
void SplitLeading(std::string_view token, int count, std::string_view* fields) {
  std::fill(fields, fields + count, std::string_view());
  std::size_t start = 0;
  std::size_t at = 0;
  int number = 0;
  while (number < count && at < token.size()) {
    const std::size_t step = FirstSeparator(token.data() + at);
    if (step == 8) {
      at += 8;
      continue;
    }
    at += step;
    if (at >= token.size()) break;  // a stale byte past the token's end
    fields[number++] = token.substr(start, at - start);
    start = ++at;
  }
  if (number < count) fields[number] = token.substr(start);
}

}  // namespace

std::int64_t TallyFields(TextReader& log, std::span<const int> fields,
                         std::span<DistinctValues> sets) {
  const std::size_t wanted = std::min({fields.size(), sets.size(), std::size_t{kFieldCount}});
  int count = 0;
  for (std::size_t j = 0; j < wanted; ++j) {
    if (fields[j] >= 0 && fields[j] < kFieldCount) count = std::max(count, fields[j] + 1);
  }
  // Each token of a batch is read into a buffer of its own, longer than the token's room, so
  // that the split and the keys may read a little past the token's end; and by the time they
  // read it, the reader's byte-by-byte writes to it are done.
  using Line = std::array<char, kQueryLineRoom + DistinctValues::kReadAhead>;
  std::vector<Line> lines(kBatch, Line{});
  std::array<std::string_view, kBatch> tokens;
  std::array<std::array<DistinctValues::Prepared, kFieldCount>, kBatch> pending;
  std::array<std::string_view, kFieldCount> split;
  std::int64_t total = 0;
  for (;;) {
    std::size_t batch = 0;
    for (; batch < kBatch; ++batch) {
      std::optional<std::string_view> token =
          log.ReadToken(std::span<char>(lines[batch].data(), kQueryLineRoom));
      if (!token) break;
      tokens[batch] = *token;
    }
    total += static_cast<std::int64_t>(batch);
    for (std::size_t i = 0; i < batch; ++i) {
      SplitLeading(tokens[i], count, split.data());
      for (std::size_t j = 0; j < wanted; ++j) {
        const bool inRecord = fields[j] >= 0 && fields[j] < count;
        pending[i][j] = sets[j].PrepareInPlace(inRecord ? split[fields[j]] : std::string_view());
      }
    }
    for (std::size_t i = 0; i < batch; ++i) {
      for (std::size_t j = 0; j < wanted; ++j) sets[j].Insert(pending[i][j]);
    }
    if (batch < kBatch) return total;
  }
}

}  // namespace tovrin
