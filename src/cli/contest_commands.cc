// The contest files and scores from a shell: cabrillo, adif, contest-score and import.

#include <array>
#include <ctime>
#include <string>

#include "base/version.h"
#include "cli/commands.h"
#include "cli/contest_options.h"
#include "cli/latin1_argument.h"
#include "cli/report.h"
#include "contest/adif_import.h"
#include "contest/adif_writer.h"
#include "contest/cabrillo_writer.h"
#include "contest/contest_rules.h"
#include "contest/contest_score.h"
#include "contest/message_log.h"
#include "contest/time_zone.h"
#include "contest/wall_clock.h"

namespace tovrin::cli {
namespace {

// Header texts of the Cabrillo file are at most this long (NAME and OPERATORS are limited so).
constexpr std::size_t kHeaderLimit = 75;

class SystemWallClock : public WallClock {
 public:
  std::int64_t UnixSeconds() override { return static_cast<std::int64_t>(std::time(nullptr)); }
};

int Mistake(const std::string& text) {
  WriteAll(stderr, "tovrin-cli: " + text + "\n");
  return kUsageMistake;
}

// The options every contest command shares, checked. `mistake` is set for a usage mistake.
struct CommonOptions {
  std::string callSign;
  std::optional<DayNumber> start;
  std::string zone;
  std::optional<Grid> myGrid;
  std::string call;
  const ContestRules* contest = nullptr;
  std::string mistake;
};

std::string ContestNames() {
  std::string names;
  for (const ContestRules& contest : Contests()) {
    if (!names.empty()) names.append(", ");
    names.append(contest.name);
  }
  return names;
}

CommonOptions Common(const ParsedArguments& arguments) {
  CommonOptions options;
  options.callSign = Latin1Argument(arguments.positional[0], kCallSignLimit);
  if (auto contest = arguments.Option("contest")) {
    options.contest = FindContest(*contest);
    if (options.contest == nullptr) {
      options.mistake = "unknown contest " + *contest + " (known: " + ContestNames() + ")";
      return options;
    }
  }
  if (auto start = arguments.Option("start")) {
    options.start = ParseIsoDate(*start);
    if (!options.start) {
      options.mistake = "--start takes a date YYYY-MM-DD, not " + *start;
      return options;
    }
  }
  if (auto zone = arguments.Option("tz")) {
    if (auto wrong = CheckZoneName(*zone)) {
      options.mistake = "--tz " + *zone + ": " + *wrong;
      return options;
    }
    options.zone = *zone;
  }
  if (auto grid = arguments.Option("my-grid")) {
    options.myGrid = Grid::Parse(*grid);
    if (!options.myGrid) {
      options.mistake = "--my-grid takes a grid square such as FN31 or FN31pr, not " + *grid;
      return options;
    }
  }
  if (auto call = arguments.Option("call")) {
    auto checked = OperatorCall(Latin1Argument(*call));
    if (!checked) {
      options.mistake = "--call takes a call of letters, digits and / (at most 13), not " + *call;
      return options;
    }
    options.call = *checked;
  }
  return options;
}

// Prints what a contest command has to say and gives its exit status: 1 after a failure or
// when the log had problems, 0 otherwise.
int Finish(const ContestOutcome& outcome, MessageLog& messages) {
  if (outcome.failure) {
    messages.Flush();
    Report(*outcome.failure);
    return kFailed;
  }
  bool told = WriteAll(stdout, outcome.report);
  told = messages.Flush() && told;
  told = WriteAll(stdout, outcome.closing) && told;
  return !told || outcome.problems > 0 ? kFailed : kDone;
}

std::string CreatedBy() { return std::string("Tovrin ") + kVersion; }

int RunCabrillo(const ParsedArguments& arguments) {
  CommonOptions common = Common(arguments);
  if (!common.mistake.empty()) return Mistake(common.mistake);
  if (common.contest == nullptr)
    return Mistake("cabrillo needs --contest NAME (" + ContestNames() + ")");
  if (!common.start) return Mistake("cabrillo needs --start YYYY-MM-DD, the date of record 1");
  if (!common.myGrid) return Mistake("cabrillo needs --my-grid GRID, the grid you operated from");
  CabrilloRequest request;
  request.callSign = common.callSign;
  request.contest = common.contest;
  request.start = *common.start;
  request.zone = common.zone;
  request.myGrid = *common.myGrid;
  request.call = common.call;
  request.createdBy = CreatedBy();
  struct Category {
    const char* option;
    std::span<const std::string_view> values;
    std::string* field;
  };
  const Category categories[] = {
      {"category-operator", CategoryOperatorValues(), &request.categoryOperator},
      {"category-power", CategoryPowerValues(), &request.categoryPower},
      {"category-station", CategoryStationValues(), &request.categoryStation},
      {"category-band", CategoryBandValues(), &request.categoryBand},
      {"category-mode", CategoryModeValues(), &request.categoryMode},
  };
  for (const Category& category : categories) {
    auto given = arguments.Option(category.option);
    if (!given) continue;
    auto value = CategoryValue(category.values, *given);
    if (!value) {
      return Mistake("--" + std::string(category.option) + " takes " + ValueList(category.values) +
                     ", not " + *given);
    }
    *category.field = *value;
  }
  struct Text {
    const char* option;
    std::optional<std::string>* field;
  };
  std::optional<std::string> operators;
  const Text texts[] = {{"operators", &operators},
                        {"name", &request.name},
                        {"email", &request.email},
                        {"location", &request.location}};
  for (const Text& text : texts) {
    auto given = arguments.Option(text.option);
    if (!given) continue;
    auto value = HeaderText(Latin1Argument(*given), kHeaderLimit);
    if (!value) {
      return Mistake("--" + std::string(text.option) +
                     " takes printable ASCII text of at most 75 characters");
    }
    *text.field = *value;
  }
  if (request.email && !request.email->empty() &&
      (request.email->find('@') == std::string::npos ||
       request.email->find(' ') != std::string::npos)) {
    return Mistake("--email takes an address such as op@example.org");
  }
  if (operators) {
    for (char c : *operators) {
      const bool fits = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '/' || c == '@' || c == ' ' || c == ',';
      if (!fits) return Mistake("--operators takes calls separated by spaces or commas");
    }
    request.operators = *operators;
  }
  MessageLog messages(stderr);
  return Finish(WriteCabrillo(request, messages), messages);
}

int RunAdif(const ParsedArguments& arguments) {
  CommonOptions common = Common(arguments);
  if (!common.mistake.empty()) return Mistake(common.mistake);
  if (!common.start) return Mistake("adif needs --start YYYY-MM-DD, the date of record 1");
  AdifRequest request;
  request.callSign = common.callSign;
  request.start = *common.start;
  request.zone = common.zone;
  request.myGrid = common.myGrid;
  request.call = common.call;
  request.programVersion = kVersion;
  SystemWallClock clock;
  MessageLog messages(stderr);
  return Finish(WriteAdif(request, clock, messages), messages);
}

int RunContestScore(const ParsedArguments& arguments) {
  CommonOptions common = Common(arguments);
  if (!common.mistake.empty()) return Mistake(common.mistake);
  if (common.contest == nullptr) {
    return Mistake("contest-score needs --contest NAME (" + ContestNames() + ")");
  }
  // The problems come after the band lines, so they are held until those are out.
  MessageLog messages(stderr, /*hold=*/true);
  return Finish(ScoreContest(common.callSign, *common.contest, common.myGrid, messages), messages);
}

int RunImport(const ParsedArguments& arguments) {
  CommonOptions common = Common(arguments);
  if (!common.mistake.empty()) return Mistake(common.mistake);
  ImportRequest request{common.callSign, arguments.positional[1], common.zone};
  MessageLog messages(stderr);
  return Finish(ImportAdif(request), messages);
}

constexpr OptionEntry kZone = {"tz", "ZONE",
                               "time zone of the log's times, e.g. America/New_York (default: "
                               "the machine's)"};
constexpr OptionEntry kCall = {"call", "CALL",
                               "your call as written, e.g. K8GP/R (default: CALLSIGN, _ as /)"};
constexpr OptionEntry kStart = {"start", "YYYY-MM-DD", "the local date of the log's first record"};
constexpr OptionEntry kContest = {"contest", "NAME", "ARRL-VHF-JAN, ARRL-VHF-JUN or ARRL-VHF-SEP"};

constexpr std::array<OptionEntry, 14> kCabrilloOptions = {{
    kContest,
    kStart,
    {"my-grid", "GRID", "the grid square you operated from (required)"},
    kZone,
    kCall,
    {"category-operator", "VALUE", "SINGLE-OP (default), MULTI-OP or CHECKLOG"},
    {"category-power", "VALUE", "HIGH, LOW (default) or QRP"},
    {"category-station", "VALUE", "FIXED (default), ROVER, PORTABLE ... as Cabrillo 3.0 lists"},
    {"category-band", "VALUE", "ALL (default), 6M, 2M, 222, 432 ... as Cabrillo 3.0 lists"},
    {"category-mode", "VALUE", "MIXED (default), CW, SSB, FM, RTTY or DIGI"},
    {"operators", "CALLS", "the operators' calls (default: your call)"},
    {"name", "TEXT", "your name"},
    {"email", "ADDRESS", "your e-mail address"},
    {"location", "TEXT", "your ARRL section, or DX"},
}};
constexpr std::array<OptionEntry, 4> kAdifOptions = {{
    kStart,
    {"my-grid", "GRID", "your grid square, written as MY_GRIDSQUARE with DISTANCE"},
    kZone,
    kCall,
}};
constexpr std::array<OptionEntry, 2> kScoreOptions = {{
    kContest,
    {"my-grid", "GRID", "your grid square: adds each band's longest contact"},
}};
constexpr std::array<OptionEntry, 1> kImportOptions = {{kZone}};

constexpr char kDatesText[] =
    "The log holds local times of day only. Record 1 is on the --start date; a record more\n"
    "than 15 minutes earlier than the one before it begins the next day (each such day change\n"
    "is told on standard error). Local times become UTC by the zone's own rules. Problems of\n"
    "the log (unknown band or mode, bad grid, repeat) are told by record number on standard\n"
    "error; the file is still written, and the exit status is then 1.\n";
constexpr char kScoreText[] =
    "QSO points per band times the multipliers (distinct grid squares per band). A repeat (the\n"
    "same station on the same band from the same grid square) or a contact without a valid\n"
    "grid scores nothing. Prints a line per band, then the problems, then the claimed score.\n";
constexpr char kImportText[] =
    "Appends the records of an ADI file to CALLSIGN.LOG as the Log command would store them,\n"
    "the time of day of TIME_ON in --tz, the signal from RST_RCVD. The whole file is checked\n"
    "first: a mistake in it imports nothing. A record with the same call, grid and band as one\n"
    "of the log or one imported before it is skipped.\n";

constexpr std::array<CommandEntry, 4> kCommands = {{
    {"cabrillo", "CALLSIGN", "Write CALLSIGN.CBR (Cabrillo 3.0) for an ARRL VHF contest.",
     kDatesText, 1, 1, kCabrilloOptions, RunCabrillo},
    {"adif", "CALLSIGN", "Write CALLSIGN.ADI (ADIF 3.1.4) with UTC dates and times.", kDatesText, 1,
     1, kAdifOptions, RunAdif},
    {"contest-score", "CALLSIGN", "Work out the ARRL VHF contest score of CALLSIGN.LOG.",
     kScoreText, 1, 1, kScoreOptions, RunContestScore},
    {"import", "CALLSIGN FILE.adi", "Append the contacts of an ADI file to CALLSIGN.LOG.",
     kImportText, 2, 2, kImportOptions, RunImport},
}};

}  // namespace

std::span<const CommandEntry> ContestCommands() { return kCommands; }

}  // namespace tovrin::cli
