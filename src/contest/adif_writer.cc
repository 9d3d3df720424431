#include "contest/adif_writer.h"

#include <cstdio>
#include <vector>

#include "base/file_errors.h"
#include "base/read_problem.h"
#include "base/text_file.h"
#include "contest/band_table.h"
#include "contest/contest_files.h"
#include "contest/contest_log.h"
#include "contest/mode_table.h"
#include "log/record.h"

namespace tovrin {
namespace {

constexpr std::size_t kPieceSize = 1 << 16;
constexpr char kGeneratedText[] = "ADIF has been generated in %s.";

std::string Clock(const UtcParts& utc) {
  std::string text;
  AppendTwoDigits(text, utc.hour);
  AppendTwoDigits(text, utc.minute);
  AppendTwoDigits(text, utc.second);
  return text;
}

bool IsPrintableAscii(std::string_view text) {
  for (char c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

// Most texts are printable already; only the others are copied.
void PutPrintableField(std::string& out, std::string_view name, std::string_view data) {
  if (IsPrintableAscii(data)) {
    PutAdifField(out, name, data);
  } else {
    PutAdifField(out, name, PrintableAscii(data));
  }
}

}  // namespace

void PutAdifField(std::string& out, std::string_view name, std::string_view data) {
  out.push_back('<');
  out.append(name);
  out.push_back(':');
  AppendNumber(out, static_cast<std::int64_t>(data.size()));
  out.push_back('>');
  out.append(data);
}

ContestOutcome WriteAdif(const AdifRequest& request, WallClock& clock, MessageLog& messages) {
  ContestOutcome outcome;
  std::string callSign = CutToRoom(request.callSign, kCallSignRoom);
  LegalString(callSign);
  const std::string logFile = FileName(callSign, kLogExtension);
  const std::string documentFile = FileName(callSign, kAdifExtension);
  const std::string call = request.call.empty() ? CallText(callSign) : request.call;

  TextReader log(logFile, LockKind::kShared);
  if (auto problem = LogReadProblem(log, logFile)) {
    outcome.failure = problem;
    return outcome;
  }
  TextWriter out;
  if (!out.Open(documentFile, OpenMode::kWriteFromEmpty)) {
    outcome.failure = FileError(kOpenForWritingText, documentFile);
    return outcome;
  }

  // The header's text must not begin with "<", which would make it a record.
  std::string piece = "Contest log of " + call + ", written by Tovrin\n";
  const UtcParts now = SplitUtc(clock.UnixSeconds());
  PutAdifField(piece, "ADIF_VER", kAdifVersion);
  piece.append("\n");
  PutAdifField(piece, "PROGRAMID", kProgramId);
  piece.append("\n");
  PutAdifField(piece, "PROGRAMVERSION", request.programVersion);
  piece.append("\n");
  PutAdifField(piece, "CREATED_TIMESTAMP", CompactDate(now.day) + " " + Clock(now));
  piece.append("\n<EOH>\n");

  const std::optional<std::string> myGrid =
      request.myGrid ? std::optional<std::string>(request.myGrid->Text()) : std::nullopt;
  DayText dates(CompactDate);
  std::optional<DistancesFrom> distances;
  if (request.myGrid) distances.emplace(*request.myGrid);
  // The fields that depend only on the band, the mode or the request, made once.
  std::vector<std::string> bandFields, modeFields;
  for (const Band& band : Bands()) {
    bandFields.emplace_back();
    PutAdifField(bandFields.back(), "BAND", band.adif);
    bandFields.back().push_back(' ');
  }
  for (const Mode& mode : Modes()) {
    modeFields.emplace_back();
    PutAdifField(modeFields.back(), "MODE", mode.adif);
    modeFields.back().push_back(' ');
    if (!mode.adifSubmode.empty()) {
      PutAdifField(modeFields.back(), "SUBMODE", mode.adifSubmode);
      modeFields.back().push_back(' ');
    }
  }
  std::string stationField;
  PutAdifField(stationField, "STATION_CALLSIGN", call);
  stationField.push_back(' ');
  std::string myGridField;
  if (myGrid) {
    PutAdifField(myGridField, "MY_GRIDSQUARE", *myGrid);
    myGridField.push_back(' ');
  }
  ZoneTime zone(request.zone);
  ContestPass pass{request.start, &zone, &messages};
  ReadContestLog(log, pass, [&](const ContestRecord& record) {
    const bool callGood = !record.call.empty();
    if (!callGood || !record.bandInfo || !record.seconds) {
      messages.Record(record.number, "left out of " + documentFile +
                                         ": an ADIF record needs a call, a known band and a time");
      return;
    }
    const UtcParts utc = SplitUtc(record.utc);
    PutPrintableField(piece, "CALL", record.callText);
    piece.append(" ");
    if (record.gridInfo) {
      PutAdifField(piece, "GRIDSQUARE", record.gridInfo->Text());
      piece.append(" ");
    }
    piece.append(bandFields[static_cast<std::size_t>(BandIndex(*record.bandInfo))]);
    if (record.modeInfo) {
      piece.append(modeFields[static_cast<std::size_t>(record.modeInfo - Modes().data())]);
    }
    PutAdifField(piece, "QSO_DATE", dates.Of(utc.day));
    piece.append(" ");
    PutAdifField(piece, "TIME_ON", Clock(utc));
    piece.append(" ");
    piece.append(stationField);
    if (!record.signal.empty()) {
      PutPrintableField(piece, "RST_RCVD", record.signal);
      piece.append(" ");
    }
    if (myGrid) {
      piece.append(myGridField);
      if (record.gridInfo) {
        std::string km;
        AppendNumber(km, distances->Km(*record.gridInfo));
        PutAdifField(piece, "DISTANCE", km);
        piece.append(" ");
      }
    }
    piece.append("<EOR>\n");
    if (piece.size() >= kPieceSize) {
      out.Write(piece);
      piece.clear();
    }
  });
  out.Write(piece);
  const bool written = out.Flush();
  const bool closed = out.Close();
  if (auto problem = DocumentProblem(written, closed, documentFile)) {
    outcome.failure = problem;
    return outcome;
  }
  if (auto problem = LogReadProblem(log, logFile)) {
    outcome.failure = problem;
    return outcome;
  }
  outcome.problems = messages.problems();
  outcome.report = WithName(kGeneratedText, documentFile) + "\n";
  return outcome;
}

}  // namespace tovrin
