#include "contest/cabrillo_writer.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "base/file_errors.h"
#include "base/read_problem.h"
#include "base/text_file.h"
#include "contest/band_table.h"
#include "contest/contest_files.h"
#include "contest/contest_log.h"
#include "contest/contest_score.h"
#include "contest/held_body.h"
#include "contest/mode_table.h"
#include "contest/text16.h"
#include "log/record.h"

namespace tovrin {
namespace {

// The QSO lines go to the scratch file a megabyte at a time.
constexpr std::size_t kPieceSize = 1 << 20;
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
  out.append("\r\n");  // the held body is copied as it stands, without the writer's conversion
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
  ContestDocument document;
  if (auto problem = document.Open(request.callSign, request.call, kCabrilloExtension)) {
    outcome.failure = problem;
    return outcome;
  }
  const std::string& documentFile = document.documentFile;
  TextReader& log = document.log;
  TextWriter& out = document.out;
  const std::string& call = document.call;
  const std::string myGrid = request.myGrid.Text();
  // The header needs the score, known only at the end: the QSO lines wait in a scratch file.
  HeldBody body;
  if (!body.Open()) {
    outcome.failure = FileError(kDocumentWriteFailedText, documentFile);
    return outcome;
  }

  ScoreSheet score(*request.contest, std::nullopt);  // the header needs no distances
  ZoneTime zone(request.zone);
  ContestPass pass{request.start, &zone, &messages};
  DayText dates(IsoDate);
  // A complete contact's line is put together from pieces made once: the band and mode columns,
  // the day, and the operator's own columns.
  std::vector<FixedPiece> bandModes;
  for (const Band& band : Bands()) {
    for (const Mode& mode : Modes()) {
      std::string columns = "QSO: ";
      if (band.cabrillo.size() < 5) columns.append(5 - band.cabrillo.size(), ' ');
      columns.append(band.cabrillo).append(" ");
      AppendPadded(columns, mode.cabrillo, 2);
      columns.push_back(' ');
      bandModes.emplace_back(columns);
    }
  }
  std::string sent;
  AppendPadded(sent, call, 17);
  sent.push_back(' ');
  AppendPadded(sent, myGrid, 6);
  sent.push_back(' ');
  const FixedPiece sentColumns(sent);
  FixedPiece dayColumn;
  std::int64_t columnDay = 0;
  std::unique_ptr<char[]> buffer(new char[kPieceSize + kLineRoom + sent.size()]);
  std::size_t used = 0;
  std::string line, clock;
  ReadContestLog(log, pass, [&](const ContestRecord& record) {
    score.Add(record);
    const UtcParts utc = SplitUtc(record.utc);
    char* at = buffer.get() + used;
    if (record.complete) {
      if (utc.day != columnDay || dayColumn.size() == 0) {
        dayColumn = FixedPiece(dates.Of(utc.day) + " ");
        columnDay = utc.day;
      }
      const std::size_t bandMode =
          static_cast<std::size_t>(BandIndex(*record.bandInfo)) * Modes().size() +
          static_cast<std::size_t>(record.modeInfo - Modes().data());
      at = bandModes[bandMode].PutAt(at);
      at = dayColumn.PutAt(at);
      at = PutTwoDigitsAt(at, utc.hour);
      at = PutTwoDigitsAt(at, utc.minute);
      *at++ = ' ';
      at = sentColumns.PutAt(at);
      // The call (at most 9 characters, zero after them) padded to its 17 columns.
      Replace16(at, record.callText.data(), '\0', ' ');
      at[16] = ' ';
      at[17] = ' ';
      at += 18;
      std::memcpy(at, record.gridText.data(), 8);
      at += record.gridText.size();
      *at++ = '\r';
      *at++ = '\n';
    } else {
      clock.clear();
      AppendTwoDigits(clock, utc.hour);
      AppendTwoDigits(clock, utc.minute);
      line.clear();
      PutQso(line, "X-QSO:",
             record.bandInfo ? std::string(record.bandInfo->cabrillo) : OrDash(record.band),
             record.modeInfo ? std::string(record.modeInfo->cabrillo) : OrDash(record.mode),
             record.seconds ? IsoDate(utc.day) : IsoDate(record.day),
             record.seconds ? clock : std::string("----"), call, myGrid, OrDash(record.callText),
             record.gridInfo ? std::string(record.gridText) : OrDash(record.grid));
      std::memcpy(at, line.data(), line.size());
      at += line.size();
    }
    used = static_cast<std::size_t>(at - buffer.get());
    if (used >= kPieceSize) {
      body.Write(std::string_view(buffer.get(), used));
      used = 0;
    }
  });
  body.Write(std::string_view(buffer.get(), used));
  if (auto problem = LogReadProblem(log, document.logFile)) {
    outcome.failure = problem;
    return outcome;
  }

  std::string header;
  PutHeader(header, "START-OF-LOG", "3.0");
  PutHeader(header, "CONTEST", request.contest->name);
  PutHeader(header, "CALLSIGN", call);
  PutHeader(header, "CATEGORY-OPERATOR", request.categoryOperator);
  PutHeader(header, "CATEGORY-POWER", request.categoryPower);
  PutHeader(header, "CATEGORY-STATION", request.categoryStation);
  PutHeader(header, "CATEGORY-BAND", request.categoryBand);
  PutHeader(header, "CATEGORY-MODE", request.categoryMode);
  PutHeader(header, "GRID-LOCATOR", myGrid);
  PutHeader(header, "CLAIMED-SCORE", std::to_string(score.ClaimedScore()));
  PutHeader(header, "OPERATORS", request.operators.empty() ? call : request.operators);
  if (request.name) PutHeader(header, "NAME", *request.name);
  if (request.email) PutHeader(header, "EMAIL", *request.email);
  if (request.location) PutHeader(header, "LOCATION", *request.location);
  PutHeader(header, "CREATED-BY", request.createdBy);
  out.Write(header);
  bool written = out.Flush() && body.CopyTo(out.descriptor());
  out.Write("END-OF-LOG:\n");
  written = out.Flush() && written;
  const bool closed = out.Close();
  if (auto problem = DocumentProblem(written, closed, documentFile)) {
    outcome.failure = problem;
    return outcome;
  }
  outcome.problems = messages.problems();
  outcome.report =
      WithName(kGeneratedText, documentFile) + "\n" + ClaimedScoreLine(score.ClaimedScore());
  return outcome;
}

}  // namespace tovrin
