#include "base/file_lock.h"

#include <fcntl.h>
#include <time.h>

#include <algorithm>
#include <cerrno>

namespace tovrin {
namespace {

bool TryLock(int fd, LockKind kind) {
  struct flock lock {};
  lock.l_type = kind == LockKind::kShared ? F_RDLCK : F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // the whole file, however long it grows
  lock.l_pid = 0;  // required of open-file-description locks
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

void Pause(std::chrono::milliseconds length) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(length).count();
  timespec pause{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

}  // namespace

// F_OFD_SETLKW has no time limit, so the wait asks again and again without blocking, with pauses
// that grow from 1 to 20 ms: a copy that holds the log for a Log command lets go within a few
// milliseconds, and one that never does is given up on after `wait`.
LockResult LockWholeFile(int fd, LockKind kind, std::chrono::milliseconds wait) {
  if (kind == LockKind::kNone) return LockResult::kLocked;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  std::chrono::milliseconds pause{1};
  for (;;) {
    if (TryLock(fd, kind)) return LockResult::kLocked;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EACCES) return LockResult::kFailed;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return LockResult::kBusy;
    Pause(std::min({pause, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) +
                               std::chrono::milliseconds{1}}));
    pause = std::min(pause * 2, std::chrono::milliseconds{20});
  }
}

}  // namespace tovrin
