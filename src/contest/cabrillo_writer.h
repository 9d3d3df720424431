#ifndef TOVRIN_CONTEST_CABRILLO_WRITER_H_
#define TOVRIN_CONTEST_CABRILLO_WRITER_H_

#include <optional>
#include <string>

#include "contest/contest_dates.h"
#include "contest/contest_outcome.h"
#include "contest/contest_rules.h"
#include "contest/grid.h"
#include "contest/message_log.h"

namespace tovrin {

inline constexpr std::string_view kCabrilloExtension = ".CBR";

// What goes into the operator's Cabrillo file besides the log. The texts have been checked
// (the category values against those Cabrillo 3.0 allows) by the caller.
struct CabrilloRequest {
  std::string callSign;  // as the window reads it; cut and sanitized here
  const ContestRules* contest = nullptr;
  DayNumber start = 0;
  std::string zone;  // empty: the machine's own zone
  Grid myGrid;
  std::string call;  // the operator's call to write; empty: the callsign, "_" read as "/"
  std::string categoryOperator = "SINGLE-OP";
  std::string categoryPower = "LOW";
  std::string categoryStation = "FIXED";
  std::string categoryBand = "ALL";
  std::string categoryMode = "MIXED";
  std::string operators;  // empty: the call
  std::optional<std::string> name, email, location;
  std::string createdBy;  // "Tovrin 2.0"
};

// Writes CALLSIGN.CBR from the whole log: the header with the claimed score, one QSO line per
// contact in the ARRL VHF template (UTC dates and times), END-OF-LOG. Repeats stay as QSO lines
// (the log checkers take them out without penalty); a record that cannot make a complete QSO
// line (no call, unknown band or mode, no valid grid or time) is written as an X-QSO line, which
// the checkers ignore. Problems and day changes are told in `messages`.
ContestOutcome WriteCabrillo(const CabrilloRequest& request, MessageLog& messages);

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_CABRILLO_WRITER_H_
