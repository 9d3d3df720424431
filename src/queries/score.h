#ifndef TOVRIN_QUERIES_SCORE_H_
#define TOVRIN_QUERIES_SCORE_H_

#include <cstdint>
#include <string_view>

#include "base/notice.h"

namespace tovrin {

// The Score command: contacts and distinct calls, grids and bands of the operator's log.
// `callSign` is as the window reads it (cut to 9 characters, sanitized here). A missing log
// scores four zeros; a log that cannot be read, or a category file that cannot be written, gives
// an error notice instead of a score.
Notice Score(std::string_view callSign);

// The number of distinct non-empty values of field `field` over the operator's log, tabulated
// through the category file callsign + `tabCategory` (".BND", ".GRD" or ".CLL"), which exists
// only while this runs. `tabCallSign` is already sanitized. Returns 0 for a missing log, and -1
// when the log is there but cannot be read or the category file cannot be written or read back.
std::int64_t TabulateScoreInfo(std::string_view tabCallSign, std::string_view tabCategory,
                               int field);

}  // namespace tovrin

#endif  // TOVRIN_QUERIES_SCORE_H_
