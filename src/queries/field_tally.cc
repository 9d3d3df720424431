#include "queries/field_tally.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>
#include <utility>

#include "log/record.h"

namespace tovrin {
namespace {

// Tokens read ahead before their values go into the sets, so that the table reads of a whole
// batch are in flight at once rather than one after another.
constexpr std::size_t kBatch = 32;

// Fields 0 to count - 1 of `token`, as SplitFields gives them, from one look at its separators:
// a tabulation needs only the leading fields, so it finds no more separators than those. A
// token from the log's reader may be read past its end. The end of the token counts as one more
// separator; the fields after it are empty.
inline void SplitLeading(std::string_view token, int count, std::string_view* fields) {
  constexpr std::size_t kWindow = 48;
  if (token.size() > kWindow) {
    const RecordFields all = SplitFields(token);
    std::copy(all.begin(), all.begin() + count, fields);
    return;
  }
  const std::uint64_t end = std::uint64_t{1} << token.size();
  std::uint64_t ends = (SeparatorsOf48(token.data()) & (end - 1)) | end;
  std::size_t start = 0;
  for (int number = 0; number < count; ++number) {
    if (ends == 0) {
      fields[number] = std::string_view();
      continue;
    }
    const auto at = static_cast<std::size_t>(std::countr_zero(ends));
    ends &= ends - 1;
    fields[number] = std::string_view(token.data() + start, at - start);
    start = at + 1;
  }
}

// The tally for `Wanted` fields (a number fixed at compile time, so that the loops over the
// fields unroll), each field number already checked to lie in the record.
template <std::size_t Wanted, int Count = -1>
std::int64_t Tally(TextReader& log, const int* fields, DistinctValues* sets) {
  int count = Count;
  if (Count < 0) {
    count = 0;
    for (std::size_t j = 0; j < Wanted; ++j) count = std::max(count, fields[j] + 1);
  }
  // The values of a batch of tokens are prepared (their table slots fetched) before they go into
  // the sets, so that the table reads of a whole batch are in flight at once rather than one
  // after another. A prepared value holds its bytes, so the token may go meanwhile.
  std::array<std::array<DistinctValues::Prepared, Wanted>, kBatch> pending;
  std::array<std::string_view, kFieldCount> split;
  std::size_t batch = 0;
  std::int64_t total = 0;
  const auto insertBatch = [&] {
    for (std::size_t i = 0; i < batch; ++i) {
      for (std::size_t j = 0; j < Wanted; ++j) sets[j].Insert(pending[i][j]);
    }
    batch = 0;
  };
  log.ForEachToken(kQueryLineRoom, [&](std::string_view token) {
    ++total;
    SplitLeading(token, count, split.data());
    for (std::size_t j = 0; j < Wanted; ++j) {
      pending[batch][j] = sets[j].PrepareInPlace(split[fields[j]]);
    }
    if (++batch == kBatch) insertBatch();
    return true;
  });
  insertBatch();
  return total;
}

}  // namespace

std::int64_t TallyFields(TextReader& log, std::span<const int> fields,
                         std::span<DistinctValues> sets) {
  static_assert(TextReader::kReadAhead >= DistinctValues::kReadAhead);
  // A field number outside the record gives no values: its set takes no part.
  std::array<int, kFieldCount> inRecord;
  std::array<DistinctValues*, kFieldCount> into;
  std::size_t wanted = 0;
  for (std::size_t j = 0; j < std::min(fields.size(), sets.size()) && wanted < kFieldCount; ++j) {
    if (fields[j] < 0 || fields[j] >= kFieldCount) continue;
    inRecord[wanted] = fields[j];
    into[wanted++] = &sets[j];
  }
  // The sets of one tally lie apart; Tally wants them side by side.
  std::array<DistinctValues, kFieldCount> work;
  for (std::size_t j = 0; j < wanted; ++j) work[j] = std::move(*into[j]);
  std::int64_t total = 0;
  switch (wanted) {
    case 0:
      total = Tally<0>(log, inRecord.data(), work.data());
      break;
    case 1:
      total = Tally<1>(log, inRecord.data(), work.data());
      break;
    case 2:
      total = Tally<2>(log, inRecord.data(), work.data());
      break;
    case 3:
      // Score's own tally, of calls, grids and bands, the first three fields: the loops over
      // the fields and over their separators unroll.
      if (std::max({inRecord[0], inRecord[1], inRecord[2]}) == 2) {
        total = Tally<3, 3>(log, inRecord.data(), work.data());
      } else {
        total = Tally<3>(log, inRecord.data(), work.data());
      }
      break;
    case 4:
      total = Tally<4>(log, inRecord.data(), work.data());
      break;
    case 5:
      total = Tally<5>(log, inRecord.data(), work.data());
      break;
    default:
      total = Tally<6>(log, inRecord.data(), work.data());
      break;
  }
  for (std::size_t j = 0; j < wanted; ++j) *into[j] = std::move(work[j]);
  return total;
}

}  // namespace tovrin
