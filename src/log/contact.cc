#include "log/contact.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/file_errors.h"
#include "base/text_file.h"
#include "log/record.h"

namespace tovrin {
namespace {

constexpr const char kDupeCaption[] = "Dupe";
constexpr const char kContactsCaption[] = "Contacts";

// Bytes of a signal report that would change how the record reads back: the six whitespace
// bytes (a space would make two records), 0x1A (would end the log's data) and the separator.
bool BreaksRecord(char c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x1A:
    case kFieldSeparator:
      return true;
    default:
      return false;
  }
}

std::string TimeStamp(const TimeOfDay& now) {
  char stamp[kTimeRoom];
  std::snprintf(stamp, sizeof stamp, "%02u:%02u:%02u", unsigned{now.hour} % 100u,
                unsigned{now.minute} % 100u, unsigned{now.second} % 100u);
  return stamp;
}

}  // namespace

std::optional<Notice> DupeCheck(std::string_view callSign, std::string_view call,
                                std::string_view grid, std::string_view band) {
  const std::string logFile = FileName(callSign, kLogExtension);
  TextReader log(logFile);
  if (!log.ok() && log.open_error() != ENOENT) {
    // A log that is there but cannot be read must not let a duplicate through unseen.
    return FileError(kOpenForReadingText, logFile);
  }
  char line[kLineRoom];
  while (auto token = log.ReadToken(line)) {
    // A record whose call field does not even begin with the new call cannot match.
    if (!token->starts_with(call)) continue;
    RecordFields fields = SplitFields(*token);
    if (CutField(fields[kCallField]) == call && CutField(fields[kGridField]) == grid &&
        CutField(fields[kBandField]) == band) {
      std::string text = "You worked ";
      text.append(call).append(" at ").append(CutField(fields[kTimeField], kTimeRoom)).append(".");
      return Notice{text, kDupeCaption, NoticeKind::kError};
    }
  }
  return std::nullopt;
}

Notice LogContact(const ContactTexts& texts, Clock& clock) {
  std::string callSign = CutToRoom(texts.callSign, kCallSignRoom);
  std::string call = CutToRoom(texts.call, kFieldRoom);
  std::string grid = CutToRoom(texts.grid, kFieldRoom);
  std::string signal = CutToRoom(texts.signal, kSignalRoom);
  std::string band = CutToRoom(texts.band, kFieldRoom);
  std::string mode = CutToRoom(texts.mode, kFieldRoom);
  LegalString(callSign);
  LegalString(call);
  LegalString(grid);
  LegalString(band);
  LegalString(mode);
  for (char& c : signal) {
    if (BreaksRecord(c)) c = '_';
  }
  // Taken before the duplicate check: the record bears the moment the command began.
  const std::string timeCurrent = TimeStamp(clock.Now());

  if (auto dupe = DupeCheck(callSign, call, grid, band)) return *dupe;

  const std::string logFile = FileName(callSign, kLogExtension);
  std::string record =
      call + '|' + grid + '|' + band + '|' + mode + '|' + timeCurrent + '|' + signal + '\n';
  TextWriter out(logFile, OpenMode::kAppend);
  if (out.open_failed()) return FileError(kOpenForWritingText, logFile);
  // A hand-edited log may lack its last line end; the new record must not be glued to it.
  const bool needsLineEnd = out.LastByteOnOpen().has_value() && *out.LastByteOnOpen() != '\n';
  out.Write(needsLineEnd ? "\n" + record : record);
  // One write to the end of the file, then to the disk, before the operator hears of it.
  const bool synced = out.Sync();
  const std::uint64_t recordEnd = out.end_offset();
  if (!out.Close() || !synced) {
    return FileError(kContactNotLoggedText, logFile);
  }
  const std::uint64_t recordStart = recordEnd - (record.size() + 1);  // "\n" became CR LF
  record.pop_back();

  // Count the contacts, and make sure the new record reads back as the one token it is.
  TextReader log(logFile);
  char messageText[kLineRoom];
  std::int64_t contacts = 0;
  bool readBack = false;
  while (auto token = log.ReadToken(messageText)) {
    ++contacts;
    if (log.token_offset() == recordStart && *token == record) readBack = true;
  }
  if (!readBack) {
    return FileError(kContactNotReadBackText, logFile);
  }
  return {"You have " + std::to_string(contacts) + " contacts.", kContactsCaption,
          NoticeKind::kPlain};
}

}  // namespace tovrin
