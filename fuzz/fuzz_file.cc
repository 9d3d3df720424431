#include "fuzz_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

#include "fuzz_setup.h"

namespace tovrin::fuzzing {

std::string FileWith(const std::uint8_t* data, std::size_t size) {
  static int fd = memfd_create("tovrin-fuzz", 0);
  if (fd < 0) std::abort();
  if (ftruncate(fd, 0) != 0) std::abort();
  std::size_t done = 0;
  while (done < size) {
    ssize_t wrote = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (wrote <= 0) std::abort();
    done += static_cast<std::size_t>(wrote);
  }
  return "/proc/self/fd/" + std::to_string(fd);
}

void EnterScratchDirectory() {
  static bool entered = false;
  if (entered) return;
  if (ScratchDirectory().empty() || chdir(ScratchDirectory().c_str()) != 0) std::abort();
  entered = true;
}

}  // namespace tovrin::fuzzing
