#include "contest/adif_writer.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "base/read_problem.h"
#include "base/text_file.h"
#include "contest/band_table.h"
#include "contest/contest_files.h"
#include "contest/contest_log.h"
#include "contest/mode_table.h"
#include "contest/text16.h"
#include "log/record.h"

namespace tovrin {
namespace {

// Records go to the file a megabyte at a time, their line ends already CR LF.
constexpr std::size_t kPieceSize = 1 << 20;
constexpr char kGeneratedText[] = "ADIF has been generated in %s.";

// A record is written straight into reserved room, without a capacity check per field: files
// of a million records spend their time here. No record of the log comes near the room: its
// texts are cut to their fields' rooms, and the fields made from the request are added to it.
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

// "<NAME:LENGTH>DATA ".
char* PutField(char* out, std::string_view name, std::string_view data) {
  *out++ = '<';
  out = Put(out, name);
  *out++ = ':';
  out = PutDigits(out, data.size());
  *out++ = '>';
  out = Put(out, data);
  *out++ = ' ';
  return out;
}

// "00" to "99", two digits at a time.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// "<DISTANCE:LENGTH>KM ": no distance on the Earth comes near 100000 km, so the digits are
// worked out five at a time and the leading zeros passed over.
char* PutDistance(char* out, long km) {
  if (km < 0 || km >= 100000) {
    char digits[24];
    const char* end = PutDigits(digits, static_cast<std::uint64_t>(km < 0 ? 0 : km));
    return PutField(out, "DISTANCE",
                    std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }
  const auto n = static_cast<unsigned>(km);
  const unsigned length = 1u + (n >= 10) + (n >= 100) + (n >= 1000) + (n >= 10000);
  char digits[16] = {};
  digits[0] = static_cast<char>('0' + n / 10000);
  std::memcpy(digits + 1, kPairs + std::size_t{2} * (n / 100 % 100), 2);
  std::memcpy(digits + 3, kPairs + std::size_t{2} * (n % 100), 2);
  std::memcpy(out, "<DISTANCE:", 10);
  out[10] = static_cast<char>('0' + length);
  out[11] = '>';
  std::memcpy(out + 12, digits + (5 - length), 8);
  out += 12 + length;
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
  ContestDocument document;
  if (auto problem = document.Open(request.callSign, request.call, kAdifExtension)) {
    outcome.failure = problem;
    return outcome;
  }
  const std::string& documentFile = document.documentFile;
  TextReader& log = document.log;
  TextWriter& out = document.out;
  const std::string& call = document.call;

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
  // The fields that depend only on the band, the mode, the day or the request, made once.
  std::vector<FixedPiece> bandFields, modeFields;
  for (const Band& band : Bands()) {
    std::string field;
    PutAdifField(field, "BAND", band.adif);
    field.push_back(' ');
    bandFields.emplace_back(field);
  }
  for (const Mode& mode : Modes()) {
    std::string field;
    PutAdifField(field, "MODE", mode.adif);
    field.push_back(' ');
    if (!mode.adifSubmode.empty()) {
      PutAdifField(field, "SUBMODE", mode.adifSubmode);
      field.push_back(' ');
    }
    modeFields.emplace_back(field);
  }
  std::string stationField;
  PutAdifField(stationField, "STATION_CALLSIGN", call);
  stationField.push_back(' ');
  std::string myGridField;
  if (myGrid) {
    PutAdifField(myGridField, "MY_GRIDSQUARE", *myGrid);
    myGridField.push_back(' ');
  }
  FixedPiece dayFields;  // QSO_DATE and the start of TIME_ON
  std::int64_t fieldsDay = 0;
  out.Write(piece);
  const std::size_t recordRoom = kRecordRoom + stationField.size() + myGridField.size();
  const FixedPiece stationPiece(stationField), myGridPiece(myGridField);
  std::unique_ptr<char[]> buffer(new char[kPieceSize + recordRoom]);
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
    if (utc.day != fieldsDay || dayFields.size() == 0) {
      std::string fields;
      PutAdifField(fields, "QSO_DATE", dates.Of(utc.day));
      fields.append(" <TIME_ON:6>");
      dayFields = FixedPiece(fields);
      fieldsDay = utc.day;
    }
    // The texts of a record are at most 9 bytes, so each length is one digit.
    char* at = buffer.get() + used;
    std::memcpy(at, "<CALL:", 6);
    at[6] = static_cast<char>('0' + record.callText.size());
    at[7] = '>';
    at = PutPrintable16(at + 8, record.callText.data(), record.callText.size());
    *at++ = ' ';
    if (record.gridInfo) {
      std::memcpy(at, "<GRIDSQUARE:", 12);
      at[12] = static_cast<char>('0' + record.gridText.size());
      at[13] = '>';
      std::memcpy(at + 14, record.gridText.data(), 8);
      at += 14 + record.gridText.size();
      *at++ = ' ';
    }
    at = bandFields[static_cast<std::size_t>(BandIndex(*record.bandInfo))].PutAt(at);
    if (record.modeInfo) {
      at = modeFields[static_cast<std::size_t>(record.modeInfo - Modes().data())].PutAt(at);
    }
    at = dayFields.PutAt(at);
    at = PutTwoDigitsAt(at, utc.hour);
    at = PutTwoDigitsAt(at, utc.minute);
    at = PutTwoDigitsAt(at, utc.second);
    *at++ = ' ';
    at = stationPiece.PutAt(at);
    if (!record.signal.empty()) {
      std::memcpy(at, "<RST_RCVD:", 10);
      at[10] = static_cast<char>('0' + record.signal.size());
      at[11] = '>';
      at = PutPrintable16(at + 12, record.signal.data(), record.signal.size());
      *at++ = ' ';
    }
    if (myGrid) {
      at = myGridPiece.PutAt(at);
      if (record.gridInfo) {
        at = PutDistance(at, distances->Km(*record.gridInfo));
      }
    }
    std::memcpy(at, "<EOR>\r\n", 7);
    at += 7;
    used = static_cast<std::size_t>(at - buffer.get());
    if (used >= kPieceSize) {
      out.WriteBytes(std::string_view(buffer.get(), used));
      used = 0;
    }
  });
  out.WriteBytes(std::string_view(buffer.get(), used));
  const bool written = out.Flush();
  const bool closed = out.Close();
  if (auto problem = DocumentProblem(written, closed, documentFile)) {
    outcome.failure = problem;
    return outcome;
  }
  if (auto problem = LogReadProblem(log, document.logFile)) {
    outcome.failure = problem;
    return outcome;
  }
  outcome.problems = messages.problems();
  outcome.report = WithName(kGeneratedText, documentFile) + "\n";
  return outcome;
}

}  // namespace tovrin
