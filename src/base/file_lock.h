#ifndef TOVRIN_BASE_FILE_LOCK_H_
#define TOVRIN_BASE_FILE_LOCK_H_

#include <chrono>

namespace tovrin {

// How a command holds the operator's log while it works on it. Copies of the program on one log
// (on one machine or over a network share) take POSIX record locks of the open-file-description
// kind on the whole file: they belong to one open file, not to the process, and local file
// systems and network shares (NFSv4, SMB 3) honour them, as they do the classic record locks of
// other programs. No lock files and no flock.
enum class LockKind {
  kNone,
  kShared,     // a reading command: Lookup, Score, the exports, the contest files
  kExclusive,  // a command that appends: Log, import
};

// How long a command waits for another copy to let go of the log before it gives up.
inline constexpr std::chrono::milliseconds kLockWait{10'000};

enum class LockResult { kLocked, kBusy, kFailed };

// Takes a lock of `kind` on the whole file open on `fd`, waiting up to `wait` while another open
// file holds a conflicting one. kBusy when the wait ran out, kFailed when the system refuses
// record locks on this file (errno says why).
LockResult LockWholeFile(int fd, LockKind kind, std::chrono::milliseconds wait = kLockWait);

}  // namespace tovrin

#endif  // TOVRIN_BASE_FILE_LOCK_H_
