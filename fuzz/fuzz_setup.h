#ifndef TOVRIN_FUZZ_FUZZ_SETUP_H_
#define TOVRIN_FUZZ_FUZZ_SETUP_H_

#include <cstddef>
#include <string>

namespace tovrin::fuzzing {

// Inputs up to two of the token reader's 64 KiB blocks, so that tokens, CR LF pairs and 0x1A
// bytes cross a block edge.
inline constexpr std::size_t kMaxInputLength = 2 * 65536;

// This run's scratch directory under the system's temporary directory: made at start-up, it
// holds the working corpus and the operator's files of the targets that need them, and is
// removed when the run ends (a crashed run leaves it for a look).
const std::string& ScratchDirectory();

}  // namespace tovrin::fuzzing

#endif  // TOVRIN_FUZZ_FUZZ_SETUP_H_
