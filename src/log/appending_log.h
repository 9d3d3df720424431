#ifndef TOVRIN_LOG_APPENDING_LOG_H_
#define TOVRIN_LOG_APPENDING_LOG_H_

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/file_lock.h"
#include "base/notice.h"
#include "base/text_file.h"

namespace tovrin {

// The operator's log held by one command that appends to it (Log, import): open for reading and
// appending, and locked exclusively from Open until the object goes, so that what the command
// reads (the duplicate check) and what it appends and counts see no other copy's writes in
// between. Other copies wait for the lock; Lookup, Score and the exports take a shared one.
class AppendingLog {
 public:
  explicit AppendingLog(std::string logFile) : name_(std::move(logFile)) {}
  ~AppendingLog();
  AppendingLog(const AppendingLog&) = delete;
  AppendingLog& operator=(const AppendingLog&) = delete;

  const std::string& name() const { return name_; }

  // Opens the log (a missing one is created) and waits for the lock. nullopt when the log is
  // held; otherwise the notice to show, and nothing may be written: "Unable to open ... for
  // writing." or the notice that another copy holds the log. writable_refused() is true after an
  // open refused for want of permission (a read-only log or folder): the log may still be read.
  std::optional<Notice> Open(std::chrono::milliseconds wait = kLockWait);
  bool writable_refused() const { return writable_refused_; }

  // A reader over the whole log from its first byte, through the locked descriptor. After a
  // pass, LogReadProblem(reader, name()) tells whether all of it was read.
  TextReader& Reader();

  // Appends `lines` (each "\n" stored as CR LF) to the end of the log in one write, after a line
  // end when the log's last byte is not one, and syncs it to the disk. Returns the offset at
  // which `lines` begin in the file, or nullopt when the write or the sync failed; a write cut
  // short (a full disk) is then taken back off the end, and nothing else is: the lock keeps
  // every other copy's records out of the way.
  std::optional<std::uint64_t> Append(std::string_view lines);

  // Whether the file holds exactly `bytes` at `offset` (a record read back where it was written),
  // or nullopt when it cannot be read.
  std::optional<bool> Holds(std::uint64_t offset, std::string_view bytes) const;

 private:
  std::string name_;
  int fd_ = -1;
  bool writable_refused_ = false;
  TextReader reader_;
};

}  // namespace tovrin

#endif  // TOVRIN_LOG_APPENDING_LOG_H_
