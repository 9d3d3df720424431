#include "contest/held_body.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tovrin {

HeldBody::~HeldBody() {
  if (fallback_ != nullptr) {
    std::fclose(fallback_);
  } else if (fd_ >= 0) {
    ::close(fd_);
  }
}

bool HeldBody::Open() {
  // O_TMPFILE: a file of the document's file system that never has a name.
  fd_ = ::open(".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    fallback_ = std::tmpfile();
    fd_ = fallback_ != nullptr ? ::fileno(fallback_) : -1;
  }
  return fd_ >= 0;
}

void HeldBody::Write(std::string_view bytes) {
  while (!failed_ && !bytes.empty()) {
    const ssize_t wrote = ::write(fd_, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      failed_ = true;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
    size_ += static_cast<std::uint64_t>(wrote);
  }
}

bool HeldBody::CopyTo(int fd) {
  if (failed_ || fd_ < 0) return false;
  off_t from = 0;
  std::uint64_t left = size_;
  // The kernel copies without the bytes passing through the program where it can.
  while (left > 0) {
    const ssize_t copied = ::copy_file_range(fd_, &from, fd, nullptr, left, 0);
    if (copied < 0 && errno == EINTR) continue;
    if (copied <= 0) break;
    left -= static_cast<std::uint64_t>(copied);
  }
  char block[1 << 16];
  while (left > 0) {
    const ssize_t got = ::pread(fd_, block, sizeof block, from);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(got)) {
      const ssize_t wrote = ::write(fd, block + done, static_cast<std::size_t>(got) - done);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) return false;
      done += static_cast<std::size_t>(wrote);
    }
    from += got;
    left -= static_cast<std::uint64_t>(got);
  }
  return true;
}

}  // namespace tovrin
