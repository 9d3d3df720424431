#ifndef TOVRIN_QUERIES_SCORE_H_
#define TOVRIN_QUERIES_SCORE_H_

#include <cstdint>
#include <string_view>

#include "log/notice.h"

namespace tovrin {

// The Score command: contacts and distinct calls, grids and bands of the operator's log.
// `callSign` is as the window reads it (cut to 9 characters, sanitized here).
Notice Score(std::string_view callSign);

// The number of distinct non-empty values of field `field` over the operator's log, tabulated
// through the category file callsign + `tabCategory` (".BND", ".GRD" or ".CLL"), which exists
// only while this runs. `tabCallSign` is already sanitized.
std::int64_t TabulateScoreInfo(std::string_view tabCallSign, std::string_view tabCategory,
                               int field);

}  // namespace tovrin

#endif  // TOVRIN_QUERIES_SCORE_H_
