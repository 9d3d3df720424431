#ifndef TOVRIN_CONTEST_ADIF_WRITER_H_
#define TOVRIN_CONTEST_ADIF_WRITER_H_

#include <optional>
#include <string>
#include <string_view>

#include "contest/contest_dates.h"
#include "contest/contest_outcome.h"
#include "contest/grid.h"
#include "contest/message_log.h"
#include "contest/wall_clock.h"

namespace tovrin {

inline constexpr std::string_view kAdifExtension = ".ADI";
inline constexpr std::string_view kAdifVersion = "3.1.4";
inline constexpr std::string_view kProgramId = "Tovrin";

struct AdifRequest {
  std::string callSign;  // as the window reads it; cut and sanitized here
  DayNumber start = 0;
  std::string zone;  // empty: the machine's own zone
  std::optional<Grid> myGrid;
  std::string call;  // the operator's call (STATION_CALLSIGN); empty: the callsign, "_" as "/"
  std::string programVersion;
};

// Writes CALLSIGN.ADI (ADIF 3.1.4, ADI form) from the whole log: a header with the version, the
// program and the creation time (UTC, from `clock`), then one record per contact with its UTC
// date and time. The signal report the log holds is the one received from the worked station,
// so it is written as RST_RCVD. A record without a call, a known band or a valid time is left
// out (told in `messages`), as an ADIF reader could not place it; a grid or mode the tables do
// not know is left out of its record.
ContestOutcome WriteAdif(const AdifRequest& request, WallClock& clock, MessageLog& messages);

// One ADI field, "<NAME:LENGTH>DATA", the length in bytes.
void PutAdifField(std::string& out, std::string_view name, std::string_view data);

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_ADIF_WRITER_H_
