#include "log/contact.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/file_errors.h"
#include "base/read_problem.h"
#include "base/text_file.h"
#include "log/appending_log.h"
#include "log/record.h"

namespace tovrin {
namespace {

constexpr const char kDupeCaption[] = "Dupe";
constexpr const char kContactsCaption[] = "Contacts";

std::string TimeStamp(const TimeOfDay& now) {
  char stamp[kTimeRoom];
  std::snprintf(stamp, sizeof stamp, "%02u:%02u:%02u", unsigned{now.hour} % 100u,
                unsigned{now.minute} % 100u, unsigned{now.second} % 100u);
  return stamp;
}

// Reads `log` from where it stands, looking for the first record with the same call, grid and
// band; its "Dupe" notice, or nullopt after a pass over all of it. `tokens` counts the tokens
// read, so that a pass that finds no duplicate has counted the contacts too.
std::optional<Notice> FindDupe(TextReader& log, std::string_view call, std::string_view grid,
                               std::string_view band, std::int64_t& tokens) {
  std::optional<Notice> dupe;
  const CallPrefix prefix(call);
  log.ForEachToken(kLineRoom, [&](std::string_view token) {
    ++tokens;
    // A record whose call field does not even begin with the new call cannot match.
    if (!prefix.MayBeginWith(token) || !BeginsWith(token, call)) return true;
    RecordFields fields = SplitToken(token);
    if (CutField(fields[kCallField]) == call && CutField(fields[kGridField]) == grid &&
        CutField(fields[kBandField]) == band) {
      std::string text = "You worked ";
      text.append(call).append(" at ").append(CutField(fields[kTimeField], kTimeRoom)).append(".");
      dupe = Notice{text, kDupeCaption, NoticeKind::kError};
      return false;
    }
    return true;
  });
  return dupe;
}

}  // namespace

std::optional<Notice> DupeCheck(std::string_view callSign, std::string_view call,
                                std::string_view grid, std::string_view band) {
  const std::string logFile = FileName(callSign, kLogExtension);
  TextReader log(logFile, LockKind::kShared);
  std::int64_t tokens = 0;
  if (auto dupe = FindDupe(log, call, grid, band, tokens)) return dupe;
  // A log that is there but cannot be read must not let a duplicate through unseen.
  return LogReadProblem(log, logFile);
}

Notice LogContact(const ContactTexts& texts, Clock& clock) {
  const std::string callSign = SanitizedField(texts.callSign, kCallSignRoom);
  const std::string call = SanitizedField(texts.call, kFieldRoom);
  const std::string grid = SanitizedField(texts.grid, kFieldRoom);
  const std::string band = SanitizedField(texts.band, kFieldRoom);
  const std::string mode = SanitizedField(texts.mode, kFieldRoom);
  // The signal is kept as typed, but for the bytes that would break the record.
  std::string signal = CutToRoom(texts.signal, kSignalRoom);
  LegalSignal(signal);
  // Taken before the duplicate check: the record bears the moment the command began.
  const std::string timeCurrent = TimeStamp(clock.Now());
  const std::string logFile = FileName(callSign, kLogExtension);

  // The log stays locked from the duplicate check to the count, so that two copies logging the
  // same contact at once cannot both find it missing.
  AppendingLog log(logFile);
  if (auto refused = log.Open()) {
    // A log that may be read but not written still refuses a duplicate as such.
    if (log.writable_refused()) {
      if (auto dupe = DupeCheck(callSign, call, grid, band)) return *dupe;
    }
    return *refused;
  }
  TextReader& reader = log.Reader();
  std::int64_t contacts = 0;
  if (auto dupe = FindDupe(reader, call, grid, band, contacts)) return *dupe;
  if (auto problem = LogReadProblem(reader, logFile)) return *problem;
  // After a byte 0x1A nothing is data: a record appended there would never read back.
  const bool readable = !reader.ended_early();

  const std::string record =
      call + '|' + grid + '|' + band + '|' + mode + '|' + timeCurrent + '|' + signal;
  // One write to the end of the file, then to the disk, before the operator hears of it.
  const std::optional<std::uint64_t> recordStart = log.Append(record + '\n');
  if (!recordStart) return FileError(kContactNotLoggedText, logFile);
  // The pass above counted every record before the new one; the new one is read back where it
  // was written, rather than counted in a second pass.
  const std::optional<bool> readBack = log.Holds(*recordStart, record + "\r\n");
  if (!readBack) return FileError(kContactReadBackFailedText, logFile);
  if (!readable || !*readBack) return FileError(kContactNotReadBackText, logFile);
  return {"You have " + std::to_string(contacts + 1) + " contacts.", kContactsCaption,
          NoticeKind::kPlain};
}

}  // namespace tovrin
