// Injects the failures of a sick disk into one file of a real tovrin-cli process, loaded with
// LD_PRELOAD by the tests. Which file and which failure come from the environment:
//   TOVRIN_FAULT_FILE        the name the file's path ends with, e.g. "/Q1ABC.LOG"
//   TOVRIN_FAULT_READ_FROM   a bad spot at this offset: a read that reaches it stops short
//                            before it, and a read of data from there on fails with EIO (a read
//                            at the end of the file still answers 0, so only data is bad)
//   TOVRIN_FAULT_WRITE_ROOM  the file takes this many more bytes; a write past that is cut
//                            short, and the next fails with ENOSPC, as on a disk filling up
// Everything else passes through to the C library untouched.

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using PreadFunction = ssize_t (*)(int, void*, size_t, off_t);
using ReadFunction = ssize_t (*)(int, void*, size_t);
using WriteFunction = ssize_t (*)(int, const void*, size_t);

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool IsTarget(int fd) {
  const char* suffix = std::getenv("TOVRIN_FAULT_FILE");
  if (suffix == nullptr || *suffix == '\0') return false;
  char link[64];
  char path[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = readlink(link, path, sizeof path - 1);
  if (length <= 0) return false;
  path[length] = '\0';
  const std::size_t want = std::strlen(suffix);
  return static_cast<std::size_t>(length) >= want &&
         std::strcmp(path + length - static_cast<ssize_t>(want), suffix) == 0;
}

long long Setting(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr || *value == '\0' ? -1 : std::atoll(value);
}

bool ReadFails(int fd, off_t offset) {
  const long long from = Setting("TOVRIN_FAULT_READ_FROM");
  if (from < 0 || offset < from || !IsTarget(fd)) return false;
  struct stat info;
  return fstat(fd, &info) == 0 && offset < info.st_size;
}

long long written = 0;

}  // namespace

extern "C" ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
  static const PreadFunction next = Next<PreadFunction>("pread");
  if (ReadFails(fd, offset)) {
    errno = EIO;
    return -1;
  }
  const long long from = Setting("TOVRIN_FAULT_READ_FROM");
  if (from >= 0 && offset < from && offset + static_cast<long long>(count) > from && IsTarget(fd)) {
    count = static_cast<size_t>(from - offset);
  }
  return next(fd, buffer, count, offset);
}

extern "C" ssize_t pread64(int fd, void* buffer, size_t count, off_t offset) {
  return pread(fd, buffer, count, offset);
}

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  static const ReadFunction next = Next<ReadFunction>("read");
  if (Setting("TOVRIN_FAULT_READ_FROM") >= 0 && ReadFails(fd, lseek(fd, 0, SEEK_CUR))) {
    errno = EIO;
    return -1;
  }
  return next(fd, buffer, count);
}

extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
  static const WriteFunction next = Next<WriteFunction>("write");
  const long long room = Setting("TOVRIN_FAULT_WRITE_ROOM");
  if (room < 0 || !IsTarget(fd)) return next(fd, buffer, count);
  const long long left = room - written;
  if (left <= 0) {
    errno = ENOSPC;
    return -1;
  }
  const size_t take = static_cast<long long>(count) > left ? static_cast<size_t>(left) : count;
  const ssize_t wrote = next(fd, buffer, take);
  if (wrote > 0) written += wrote;
  return wrote;
}
