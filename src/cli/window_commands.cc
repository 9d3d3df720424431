// The window's commands from a shell, over the same core. Each prints the notice the window
// would show.

#include <array>
#include <string>

#include "cli/commands.h"
#include "cli/latin1_argument.h"
#include "cli/report.h"
#include "export/export_run.h"
#include "log/contact.h"
#include "platform/clock.h"
#include "queries/lookup.h"
#include "queries/score.h"

namespace tovrin::cli {
namespace {

int RunLog(const ParsedArguments& arguments) {
  const auto& words = arguments.positional;
  ContactTexts texts{
      .callSign = Latin1Argument(words[0], kCallSignLimit),
      .call = Latin1Argument(words[1], kCallLimit),
      .grid = Latin1Argument(words[2], kGridLimit),
      .signal = Latin1Argument(words[5], kSignalLimit),
      .band = Latin1Argument(words[3]),
      .mode = Latin1Argument(words[4]),
  };
  SystemClock clock;
  return Report(LogContact(texts, clock));
}

int RunLookup(const ParsedArguments& arguments) {
  return Report(Lookup(Latin1Argument(arguments.positional[0], kCallSignLimit),
                       Latin1Argument(arguments.positional[1], kCallLimit)));
}

int RunScore(const ParsedArguments& arguments) {
  return Report(Score(Latin1Argument(arguments.positional[0], kCallSignLimit)));
}

int RunExport(const ParsedArguments& arguments) {
  const std::string& format = arguments.positional[0];
  ExportFormat which;
  if (format == "text") {
    which = ExportFormat::kText;
  } else if (format == "html") {
    which = ExportFormat::kHtml;
  } else if (format == "rtf") {
    which = ExportFormat::kRtf;
  } else {
    std::fputs("tovrin-cli: export takes text, html or rtf\n", stderr);
    return kUsageMistake;
  }
  return Report(ExportLog(which, Latin1Argument(arguments.positional[1], kCallSignLimit)));
}

constexpr char kFieldsText[] =
    "Texts are cut as the window's fields cut them: 8 characters for CALLSIGN and CALL, 5 for\n"
    "GRID, 3 for SIGNAL; BAND and MODE are stored with at most 9. Arguments are read in the\n"
    "locale's encoding and stored as ISO-8859-1, as the window stores what is typed.\n";

constexpr std::array<CommandEntry, 4> kCommands = {{
    {"log",
     "CALLSIGN CALL GRID BAND MODE SIGNAL",
     "Log a contact into CALLSIGN.LOG, refusing a duplicate (same call, grid and band).",
     kFieldsText,
     6,
     6,
     {},
     RunLog},
    {"lookup",
     "CALLSIGN CALL",
     "List the bands and grids on which CALL was worked.",
     kFieldsText,
     2,
     2,
     {},
     RunLookup},
    {"score",
     "CALLSIGN",
     "Count the contacts and the distinct calls, grids and bands.",
     "",
     1,
     1,
     {},
     RunScore},
    {"export",
     "text|html|rtf CALLSIGN",
     "Write the whole log as CALLSIGN.TXT, .HTM or .RTF.",
     "",
     2,
     2,
     {},
     RunExport},
}};

}  // namespace

std::span<const CommandEntry> WindowCommands() { return kCommands; }

}  // namespace tovrin::cli
