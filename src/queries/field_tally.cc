#include "queries/field_tally.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>

#include "log/record.h"

namespace tovrin {
namespace {

// Tokens read ahead before their values go into the sets, so that the table reads of a whole
// batch are in flight at once rather than one after another.
constexpr std::size_t kBatch = 32;

// Fields 0 to count - 1 of `token`, as SplitFields gives them, from one look at its separators:
// a tabulation needs only the leading fields, so it finds no more separators than those. A
// token from the log's reader may be read past its end.
void SplitLeading(std::string_view token, int count, std::string_view* fields) {
  constexpr std::size_t kWindow = 48;
  if (token.size() > kWindow) {
    const RecordFields all = SplitFields(token);
    std::copy(all.begin(), all.begin() + count, fields);
    return;
  }
  std::uint64_t separators = SeparatorsOf48(token.data());
  if (token.size() < kWindow) separators &= (std::uint64_t{1} << token.size()) - 1;
  std::size_t start = 0;
  int number = 0;
  for (; number < count && separators != 0; ++number, separators &= separators - 1) {
    const auto at = static_cast<std::size_t>(std::countr_zero(separators));
    fields[number] = std::string_view(token.data() + start, at - start);
    start = at + 1;
  }
  if (number == count) return;
  fields[number++] = token.substr(start);
  for (; number < count; ++number) fields[number] = std::string_view();
}

}  // namespace

std::int64_t TallyFields(TextReader& log, std::span<const int> fields,
                         std::span<DistinctValues> sets) {
  static_assert(TextReader::kReadAhead >= DistinctValues::kReadAhead);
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
