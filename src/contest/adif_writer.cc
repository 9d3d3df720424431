#include "contest/adif_writer.h"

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
#include "contest/mode_table.h"
#include "log/record.h"

namespace tovrin {
namespace {

constexpr std::size_t kPieceSize = 1 << 16;
constexpr char kGeneratedText[] = "ADIF has been generated in %s.";

// A record is written straight into reserved room, without a capacity check per field: files
// of a million records spend their time here. No record of the log comes near the room: its
// texts are cut to their fields' rooms, the operator's call to 13 characters.
constexpr std::size_t kRecordRoom = 1024;

std::string Clock(const UtcParts& utc) {
  std::string text;
  AppendTwoDigits(text, utc.hour);
  AppendTwoDigits(text, utc.minute);
  AppendTwoDigits(text, utc.second);
  return text;
}

char* Put(char* out, std::string_view text) {
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

char* PutDigits(char* out, std::uint64_t number) {
  char digits[20];
  int at = sizeof digits;
  do {
    digits[--at] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  return Put(out, std::string_view(digits + at, sizeof digits - at));
}

char* PutTwoDigits(char* out, int number) {
  *out++ = static_cast<char>('0' + number / 10 % 10);
  *out++ = static_cast<char>('0' + number % 10);
  return out;
}

// "<NAME:LENGTH>DATA " with each byte of DATA outside printable ASCII as "?" when `printable`.
char* PutField(char* out, std::string_view name, std::string_view data, bool printable = false) {
  *out++ = '<';
  out = Put(out, name);
  *out++ = ':';
  out = PutDigits(out, data.size());
  *out++ = '>';
  if (printable) {
    for (char c : data) *out++ = c < 0x20 || c > 0x7E ? '?' : c;
  } else {
    out = Put(out, data);
  }
  *out++ = ' ';
  return out;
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
  out.Write(piece);
  std::unique_ptr<char[]> buffer(new char[kPieceSize + kRecordRoom]);
  std::size_t used = 0;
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
    char* at = buffer.get() + used;
    at = PutField(at, "CALL", record.callText, /*printable=*/true);
    if (record.gridInfo) at = PutField(at, "GRIDSQUARE", record.gridInfo->Text());
    at = Put(at, bandFields[static_cast<std::size_t>(BandIndex(*record.bandInfo))]);
    if (record.modeInfo) {
      at = Put(at, modeFields[static_cast<std::size_t>(record.modeInfo - Modes().data())]);
    }
    at = PutField(at, "QSO_DATE", dates.Of(utc.day));
    at = Put(at, "<TIME_ON:6>");
    at = PutTwoDigits(at, utc.hour);
    at = PutTwoDigits(at, utc.minute);
    at = PutTwoDigits(at, utc.second);
    *at++ = ' ';
    at = Put(at, stationField);
    if (!record.signal.empty()) at = PutField(at, "RST_RCVD", record.signal, /*printable=*/true);
    if (myGrid) {
      at = Put(at, myGridField);
      if (record.gridInfo) {
        char km[24];
        const char* end =
            PutDigits(km, static_cast<std::uint64_t>(distances->Km(*record.gridInfo)));
        at = PutField(at, "DISTANCE", std::string_view(km, static_cast<std::size_t>(end - km)));
      }
    }
    at = Put(at, "<EOR>\n");
    used = static_cast<std::size_t>(at - buffer.get());
    if (used >= kPieceSize) {
      out.Write(std::string_view(buffer.get(), used));
      used = 0;
    }
  });
  out.Write(std::string_view(buffer.get(), used));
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
