#include "contest/adif_import.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/file_errors.h"
#include "base/read_problem.h"
#include "contest/adif_reader.h"
#include "contest/band_table.h"
#include "contest/contest_dates.h"
#include "contest/mode_table.h"
#include "contest/time_zone.h"
#include "log/appending_log.h"
#include "log/record.h"

namespace tovrin {
namespace {

// An ADI file larger than this is no log of contacts; reading it whole would only fill memory.
constexpr std::size_t kLargestImport = std::size_t{256} << 20;

struct Imported {
  std::int64_t number;
  std::string call, grid, band, mode, time, signal;
  std::string Key() const { return call + '|' + grid + '|' + band; }
  std::string Line() const {
    return call + '|' + grid + '|' + band + '|' + mode + '|' + time + '|' + signal + '\n';
  }
};

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return !text.empty();
}

int Number(std::string_view text) {
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

// The UTC instant of QSO_DATE (YYYYMMDD) and TIME_ON (HHMM or HHMMSS), or nullopt.
std::optional<std::int64_t> UtcOf(std::string_view date, std::string_view time) {
  if (date.size() != 8 || !AllDigits(date)) return std::nullopt;
  const std::string iso = std::string(date.substr(0, 4)) + "-" + std::string(date.substr(4, 2)) +
                          "-" + std::string(date.substr(6, 2));
  const std::optional<DayNumber> day = ParseIsoDate(iso);
  if (!day || (time.size() != 4 && time.size() != 6) || !AllDigits(time)) return std::nullopt;
  const int hour = Number(time.substr(0, 2)), minute = Number(time.substr(2, 2));
  const int second = time.size() == 6 ? Number(time.substr(4, 2)) : 0;
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return *day * kSecondsPerDay + (std::int64_t{hour} * 60 + minute) * 60 + second;
}

std::optional<std::string> ReadWhole(const std::string& path, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat info;
  if (fd < 0) return kOpenForReadingText;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::uint64_t>(info.st_size) > kLargestImport) {
    ::close(fd);
    return kOpenForReadingText;
  }
  char block[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 || text.size() > kLargestImport) {
      ::close(fd);
      return kReadAllText;
    }
    if (got == 0) break;
    text.append(block, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return std::nullopt;
}

Notice NothingImported(const std::string& adiFile, const std::string& what) {
  return {adiFile + ": " + what + ". Nothing was imported.", kErrorCaption, NoticeKind::kError};
}

}  // namespace

ContestOutcome ImportAdif(const ImportRequest& request) {
  ContestOutcome outcome;
  const std::string callSign = SanitizedField(request.callSign, kCallSignRoom);
  const std::string logFile = FileName(callSign, kLogExtension);

  std::string text;
  if (auto error = ReadWhole(request.adiFile, text)) {
    outcome.failure = FileError(*error, request.adiFile);
    return outcome;
  }
  const AdifFile file = ReadAdi(text);
  if (file.mistake) {
    outcome.failure = NothingImported(request.adiFile, *file.mistake);
    return outcome;
  }

  // Every record is checked and turned into a log record before the log is touched.
  ZoneTime zone(request.zone);
  std::vector<Imported> records;
  records.reserve(file.records.size());
  for (const AdifRecord& adif : file.records) {
    const std::string where = "record " + std::to_string(adif.number);
    const std::string_view call = adif.Get("CALL").value_or("");
    if (call.empty()) {
      outcome.failure = NothingImported(request.adiFile, where + " has no CALL");
      return outcome;
    }
    const Band* band = nullptr;
    if (auto name = adif.Get("BAND")) {
      band = BandOfAdif(*name);
    } else if (auto freq = adif.Get("FREQ")) {
      char* end = nullptr;
      const std::string number(*freq);
      const double mhz = std::strtod(number.c_str(), &end);
      if (end != number.c_str() && *end == '\0') band = BandOfFrequency(mhz);
    }
    if (band == nullptr) {
      outcome.failure =
          NothingImported(request.adiFile, where + " has no band of 50 MHz or up (BAND \"" +
                                               std::string(adif.Get("BAND").value_or("")) + "\")");
      return outcome;
    }
    const std::optional<std::int64_t> utc =
        UtcOf(adif.Get("QSO_DATE").value_or(""), adif.Get("TIME_ON").value_or(""));
    if (!utc) {
      outcome.failure =
          NothingImported(request.adiFile, where + " has no valid QSO_DATE and TIME_ON");
      return outcome;
    }
    const std::string_view modeName = adif.Get("MODE").value_or("");
    const std::string_view submode = adif.Get("SUBMODE").value_or("");
    const Mode* mode = ModeOfAdif(modeName, submode);
    std::string signal = CutToRoom(adif.Get("RST_RCVD").value_or(""), kSignalRoom);
    LegalSignal(signal);
    records.push_back({adif.number, SanitizedField(call, kFieldRoom),
                       SanitizedField(adif.Get("GRIDSQUARE").value_or(""), kFieldRoom),
                       std::string(band->window),
                       mode ? std::string(mode->window)
                            : SanitizedField(submode.empty() ? modeName : submode, kFieldRoom),
                       LogTime(zone.ToLocal(*utc).seconds), signal});
  }

  AppendingLog log(logFile);
  if (auto refused = log.Open()) {
    outcome.failure = refused;
    return outcome;
  }
  // The log's records with the same call, grid and band as one to import, found in one pass
  // whose memory is that of the import, not of the log.
  std::unordered_map<std::string, std::string> inLog;  // key -> the earlier record's time
  for (const Imported& record : records) inLog.emplace(record.Key(), std::string());
  std::unordered_map<std::string, bool> found;
  TextReader& reader = log.Reader();
  char line[kLineRoom];
  while (auto token = reader.ReadToken(line)) {
    const RecordFields fields = SplitFields(*token);
    std::string key = std::string(CutField(fields[kCallField])) + '|' +
                      std::string(CutField(fields[kGridField])) + '|' +
                      std::string(CutField(fields[kBandField]));
    auto it = inLog.find(key);
    if (it != inLog.end() && !found[key]) {
      found[key] = true;
      it->second = CutField(fields[kTimeField], kTimeRoom);
    }
  }
  if (auto problem = LogReadProblem(reader, logFile)) {
    outcome.failure = problem;
    return outcome;
  }
  if (reader.ended_early()) {
    outcome.failure = FileError(kImportAfterEndText, logFile);
    return outcome;
  }

  std::string lines;
  std::int64_t imported = 0, skipped = 0;
  std::unordered_set<std::string> importedKeys;
  for (const Imported& record : records) {
    const std::string key = record.Key();
    const bool ofLog = found[key];
    if (ofLog || importedKeys.contains(key)) {
      ++skipped;
      outcome.report.append("record " + std::to_string(record.number) + ": " + record.call + " " +
                            record.grid + " " + record.band + " repeats " +
                            (ofLog ? "the contact of the log at " + inLog[key]
                                   : std::string("a record imported before it")) +
                            ": skipped\n");
      continue;
    }
    importedKeys.insert(key);
    ++imported;
    lines.append(record.Line());
  }
  if (!lines.empty()) {
    const std::optional<std::uint64_t> start = log.Append(lines);
    if (!start) {
      outcome.failure = FileError(kImportNotWrittenText, logFile);
      return outcome;
    }
    std::string onDisk;
    for (char c : lines) {
      if (c == '\n') onDisk.push_back('\r');
      onDisk.push_back(c);
    }
    const std::optional<bool> back = log.Holds(*start, onDisk);
    if (!back || !*back) {
      outcome.failure = FileError(kImportReadBackFailedText, logFile);
      return outcome;
    }
  }
  outcome.report.append("Imported " + std::to_string(imported) + " records into " + logFile + "; " +
                        std::to_string(skipped) + " skipped as repeats.\n");
  return outcome;
}

}  // namespace tovrin
