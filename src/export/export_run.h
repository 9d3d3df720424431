#ifndef TOVRIN_EXPORT_EXPORT_RUN_H_
#define TOVRIN_EXPORT_EXPORT_RUN_H_

#include <string_view>

#include "base/notice.h"

namespace tovrin {

// The three documents the whole log can be written out as.
enum class ExportFormat { kText, kHtml, kRtf };

// One export run: rewrites callsign + ".TXT", ".HTM" or ".RTF" from the operator's whole log and
// returns the notice to show (with the beep set where the HTML export sounds it). `callSign` is
// as the window reads it (cut to 9 characters, sanitized here).
Notice ExportLog(ExportFormat format, std::string_view callSign);

}  // namespace tovrin

#endif  // TOVRIN_EXPORT_EXPORT_RUN_H_
