#ifndef TOVRIN_TESTS_EXPORT_EXPORT_FORMATS_H_
#define TOVRIN_TESTS_EXPORT_EXPORT_FORMATS_H_

#include "export/export_run.h"

namespace tovrin::testing {

// The three exports as the tests see them, for the callsign Q1ABC.
struct FormatCase {
  ExportFormat format;
  const char* extension;        // of the document
  const char* goldenExtension;  // of its golden file
  const char* document;
  const char* successText;
  const char* caption;
  bool beep;  // only the HTML export beeps before its error notices
};

inline constexpr FormatCase kFormats[] = {
    {ExportFormat::kText, ".TXT", ".txt", "Q1ABC.TXT", "Text has been generated in %s.", "Text",
     false},
    {ExportFormat::kHtml, ".HTM", ".htm", "Q1ABC.HTM", "HTML has been generated in %s.", "HTML",
     true},
    {ExportFormat::kRtf, ".RTF", ".rtf", "Q1ABC.RTF", "RTF has been generated in %s.", "RTF",
     false},
};

}  // namespace tovrin::testing

#endif  // TOVRIN_TESTS_EXPORT_EXPORT_FORMATS_H_
