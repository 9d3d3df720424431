#include "log/appending_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "base/file_errors.h"

namespace tovrin {
namespace {

// Hands all of `bytes` to the file at its end; false on any failure, with `written` telling how
// much went in before it.
bool WriteWhole(int fd, std::string_view bytes, std::size_t& written) {
  written = 0;
  while (written < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      if (wrote == 0) errno = ENOSPC;
      return false;
    }
    written += static_cast<std::size_t>(wrote);
  }
  return true;
}

}  // namespace

AppendingLog::~AppendingLog() {
  reader_.Close();
  if (fd_ >= 0) ::close(fd_);  // the lock goes with the open file
}

std::optional<Notice> AppendingLog::Open(std::chrono::milliseconds wait) {
  // Non-blocking, so that a FIFO under the log's name cannot hang the open; only a regular file
  // is a log.
  fd_ = ::open(name_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd_ < 0) {
    writable_refused_ = errno == EACCES || errno == EPERM || errno == EROFS;
    return FileError(kOpenForWritingText, name_);
  }
  struct stat info;
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return FileError(kOpenForWritingText, name_);
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  switch (LockWholeFile(fd_, LockKind::kExclusive, wait)) {
    case LockResult::kLocked:
      return std::nullopt;
    case LockResult::kBusy:
      ::close(fd_);
      fd_ = -1;
      return FileError(kLockText, name_);
    case LockResult::kFailed:
      break;
  }
  ::close(fd_);
  fd_ = -1;
  return FileError(kLockFailedText, name_);
}

TextReader& AppendingLog::Reader() {
  reader_.OpenDescriptor(fd_);
  return reader_;
}

std::optional<std::uint64_t> AppendingLog::Append(std::string_view lines) {
  if (fd_ < 0) return std::nullopt;
  struct stat info;
  if (::fstat(fd_, &info) != 0) return std::nullopt;
  const off_t sizeBefore = info.st_size;
  std::string bytes;
  bytes.reserve(lines.size() + lines.size() / 16 + 2);
  // A hand-edited log may lack its last line end; the new lines must not be glued to it.
  char last = '\n';
  if (sizeBefore > 0 && ::pread(fd_, &last, 1, sizeBefore - 1) != 1) return std::nullopt;
  if (last != '\n') bytes.append("\r\n");
  const std::uint64_t start = static_cast<std::uint64_t>(sizeBefore) + bytes.size();
  for (char c : lines) {
    if (c == '\n') bytes.push_back('\r');
    bytes.push_back(c);
  }
  std::size_t written = 0;
  const bool whole = WriteWhole(fd_, bytes, written);
  // A file system that cannot sync (EINVAL) has nothing more to make durable.
  if (!whole || (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS)) {
    // Ours alone to take back: no other copy writes while the lock is held.
    if (written > 0 && ::ftruncate(fd_, sizeBefore) != 0) {
      // The fragment stays; the notice still says the contact was not logged.
    }
    return std::nullopt;
  }
  return start;
}

std::optional<bool> AppendingLog::Holds(std::uint64_t offset, std::string_view bytes) const {
  std::string back(bytes.size(), '\0');
  std::size_t got = 0;
  while (got < back.size()) {
    const ssize_t n =
        ::pread(fd_, back.data() + got, back.size() - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return back == bytes;
}

}  // namespace tovrin
