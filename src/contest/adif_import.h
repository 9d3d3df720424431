#ifndef TOVRIN_CONTEST_ADIF_IMPORT_H_
#define TOVRIN_CONTEST_ADIF_IMPORT_H_

#include <string>

#include "contest/contest_outcome.h"

namespace tovrin {

struct ImportRequest {
  std::string callSign;  // as the window reads it; cut and sanitized here
  std::string adiFile;   // the file to import, as the operator named it
  std::string zone;      // the zone whose local time of day the log keeps; empty: the machine's
};

// Appends the records of an ADI file to CALLSIGN.LOG as records of its own: the call ("/" as
// "_"), grid, band and mode under the window's names, the local time of day of TIME_ON, the
// signal from RST_RCVD, each sanitized and cut as the Log command cuts it. The whole file is read
// and checked first: a mistake in it (see ReadAdi, or a record without CALL, a known band, or a
// valid QSO_DATE and TIME_ON) imports nothing and names the record. A record that repeats one of
// the log or one imported before it (same call, grid and band: the Log command's rule) is
// skipped. What is left goes to the end of the log in one write and one sync, under the log's
// exclusive lock.
ContestOutcome ImportAdif(const ImportRequest& request);

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_ADIF_IMPORT_H_
