#include "contest/cabrillo_writer.h"

#include <cstdio>

#include "base/file_errors.h"
#include "base/read_problem.h"
#include "base/text_file.h"
#include "contest/contest_files.h"
#include "contest/contest_log.h"
#include "contest/contest_score.h"
#include "log/record.h"

namespace tovrin {
namespace {

constexpr std::size_t kPieceSize = 1 << 16;
constexpr char kGeneratedText[] = "Cabrillo has been generated in %s.";

// The ARRL VHF QSO template of Cabrillo 3.0:
//   QSO: freq  mo date       time call              grid   call              grid
//   QSO: ***** ** yyyy-mm-dd nnnn ***************** ****** ***************** ******
void PutQso(std::string& out, std::string_view tag, std::string_view freq, std::string_view mode,
            std::string_view date, std::string_view time, std::string_view callSent,
            std::string_view gridSent, std::string_view callReceived,
            std::string_view gridReceived) {
  out.append(tag);
  out.push_back(' ');
  if (freq.size() < 5) out.append(5 - freq.size(), ' ');  // right-aligned in its 5 columns
  out.append(freq);
  out.push_back(' ');
  AppendPadded(out, mode, 2);
  out.push_back(' ');
  out.append(date);
  out.push_back(' ');
  out.append(time);
  out.push_back(' ');
  AppendPadded(out, callSent, 17);
  out.push_back(' ');
  AppendPadded(out, gridSent, 6);
  out.push_back(' ');
  AppendPadded(out, callReceived, 17);
  out.push_back(' ');
  out.append(gridReceived);
  out.push_back('\n');
}

std::string OrDash(std::string_view text) {
  return text.empty() ? std::string("-") : PrintableAscii(text);
}

void PutHeader(std::string& out, std::string_view tag, std::string_view value) {
  out.append(tag).append(": ").append(value).append("\n");
}

}  // namespace

ContestOutcome WriteCabrillo(const CabrilloRequest& request, MessageLog& messages) {
  ContestOutcome outcome;
  std::string callSign = CutToRoom(request.callSign, kCallSignRoom);
  LegalString(callSign);
  const std::string logFile = FileName(callSign, kLogExtension);
  const std::string documentFile = FileName(callSign, kCabrilloExtension);
  const std::string call = request.call.empty() ? CallText(callSign) : request.call;
  const std::string myGrid = request.myGrid.Text();

  // The header needs the score, so a first pass adds it up; the log stays locked by this reader
  // until the second pass, which writes the contacts, is over.
  TextReader first(logFile, LockKind::kShared);
  ScoreSheet score(*request.contest, std::nullopt);  // the header needs no distances
  std::vector<std::int64_t> repeats;
  ContestPass scoring;
  scoring.repeatsFound = &repeats;
  ReadContestLog(first, scoring, [&](const ContestRecord& record) { score.Add(record); });
  if (auto problem = LogReadProblem(first, logFile)) {
    outcome.failure = problem;
    return outcome;
  }
  TextReader second(logFile, LockKind::kShared);
  if (auto problem = LogReadProblem(second, logFile)) {
    outcome.failure = problem;
    return outcome;
  }

  TextWriter out;
  if (!out.Open(documentFile, OpenMode::kWriteFromEmpty)) {
    outcome.failure = FileError(kOpenForWritingText, documentFile);
    return outcome;
  }
  std::string piece;
  PutHeader(piece, "START-OF-LOG", "3.0");
  PutHeader(piece, "CONTEST", request.contest->name);
  PutHeader(piece, "CALLSIGN", call);
  PutHeader(piece, "CATEGORY-OPERATOR", request.categoryOperator);
  PutHeader(piece, "CATEGORY-POWER", request.categoryPower);
  PutHeader(piece, "CATEGORY-STATION", request.categoryStation);
  PutHeader(piece, "CATEGORY-BAND", request.categoryBand);
  PutHeader(piece, "CATEGORY-MODE", request.categoryMode);
  PutHeader(piece, "GRID-LOCATOR", myGrid);
  PutHeader(piece, "CLAIMED-SCORE", std::to_string(score.ClaimedScore()));
  PutHeader(piece, "OPERATORS", request.operators.empty() ? call : request.operators);
  if (request.name) PutHeader(piece, "NAME", *request.name);
  if (request.email) PutHeader(piece, "EMAIL", *request.email);
  if (request.location) PutHeader(piece, "LOCATION", *request.location);
  PutHeader(piece, "CREATED-BY", request.createdBy);

  ZoneTime zone(request.zone);
  ContestPass pass{request.start, &zone, &messages, nullptr, &repeats};
  DayText dates(IsoDate);
  std::string clock;
  ReadContestLog(second, pass, [&](const ContestRecord& record) {
    const UtcParts utc = SplitUtc(record.utc);
    clock.clear();
    AppendTwoDigits(clock, utc.hour);
    AppendTwoDigits(clock, utc.minute);
    if (record.complete) {
      PutQso(piece, "QSO:", record.bandInfo->cabrillo, record.modeInfo->cabrillo, dates.Of(utc.day),
             clock, call, myGrid, record.callText, record.gridInfo->Text());
    } else {
      PutQso(piece, "X-QSO:",
             record.bandInfo ? std::string(record.bandInfo->cabrillo) : OrDash(record.band),
             record.modeInfo ? std::string(record.modeInfo->cabrillo) : OrDash(record.mode),
             record.seconds ? IsoDate(utc.day) : IsoDate(record.day),
             record.seconds ? clock : std::string("----"), call, myGrid, OrDash(record.callText),
             record.gridInfo ? record.gridInfo->Text() : OrDash(record.grid));
    }
    if (piece.size() >= kPieceSize) {
      out.Write(piece);
      piece.clear();
    }
  });
  piece.append("END-OF-LOG:\n");
  out.Write(piece);
  const bool written = out.Flush();
  const bool closed = out.Close();
  if (auto problem = DocumentProblem(written, closed, documentFile)) {
    outcome.failure = problem;
    return outcome;
  }
  if (auto problem = LogReadProblem(second, logFile)) {
    outcome.failure = problem;
    return outcome;
  }
  outcome.problems = messages.problems();
  outcome.report =
      WithName(kGeneratedText, documentFile) + "\n" + ClaimedScoreLine(score.ClaimedScore());
  return outcome;
}

}  // namespace tovrin
