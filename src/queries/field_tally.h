#ifndef TOVRIN_QUERIES_FIELD_TALLY_H_
#define TOVRIN_QUERIES_FIELD_TALLY_H_

#include <cstdint>
#include <span>

#include "base/text_file.h"
#include "queries/distinct_values.h"

namespace tovrin {

// Reads the rest of `log` once, token by token, and gathers into sets[i] the distinct values of
// field number fields[i] (cut to 9 characters, as a field holds). A field number outside the
// record gives no values. Returns the number of tokens read, which is the number of contacts.
std::int64_t TallyFields(TextReader& log, std::span<const int> fields,
                         std::span<DistinctValues> sets);

}  // namespace tovrin

#endif  // TOVRIN_QUERIES_FIELD_TALLY_H_
