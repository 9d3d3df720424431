#ifndef TOVRIN_FUZZ_FUZZ_FILE_H_
#define TOVRIN_FUZZ_FUZZ_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace tovrin::fuzzing {

// Puts the fuzzer's bytes in a file of their own in memory and returns a path that opens it.
std::string FileWith(const std::uint8_t* data, std::size_t size);

// Makes this run's scratch directory (see fuzz_setup.cc) the current one, once per process, so
// that targets that work on the operator's files by name write nowhere else.
void EnterScratchDirectory();

}  // namespace tovrin::fuzzing

#endif  // TOVRIN_FUZZ_FUZZ_FILE_H_
