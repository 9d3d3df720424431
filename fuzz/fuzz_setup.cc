// Start-up shared by every fuzz target, run by libFuzzer before it reads its flags. A target
// started from any directory, with no inputs named, fuzzes from its seed corpus in the source
// tree (new inputs go to the scratch directory, never into the tree), writes crash files into
// the directory it was started from, takes inputs of up to kMaxInputLength bytes, and removes
// its scratch directory at the end. Flags given on the command line win over these defaults.
#include "fuzz_setup.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#ifndef TOVRIN_FUZZ_SEEDS
#error "TOVRIN_FUZZ_SEEDS names the target's seed corpus"
#endif

namespace tovrin::fuzzing {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kIgnoreRemaining = "-ignore_remaining_args=1";
// Flags whose value is a path that libFuzzer may open after a target has changed directory.
constexpr std::string_view kPathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict="};

std::string& Scratch() {
  static std::string path;
  return path;
}

void RemoveScratch() {
  std::error_code ignored;
  fs::remove_all(Scratch(), ignored);
}

// A path named on the command line, taken from where the target was started. A trailing "/"
// (a directory as artifact prefix) is kept.
std::string FromStart(const fs::path& start, std::string_view path) {
  return (start / path).lexically_normal().string();
}

}  // namespace

const std::string& ScratchDirectory() { return Scratch(); }

}  // namespace tovrin::fuzzing

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  using namespace tovrin::fuzzing;
  const fs::path start = fs::current_path();
  std::string scratch = (fs::temp_directory_path() / "tovrin-fuzz-XXXXXX").string();
  if (mkdtemp(scratch.data()) == nullptr) std::abort();
  Scratch() = scratch;
  std::atexit(RemoveScratch);

  // libFuzzer keeps pointers into these for the whole run.
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  args.emplace_back((*argv)[0]);
  args.push_back("-max_len=" + std::to_string(kMaxInputLength));
  args.push_back("-artifact_prefix=" + start.string() + "/");
  std::vector<std::string> given;
  bool named = false;
  bool forTarget = false;  // after kIgnoreRemaining, the arguments are not libFuzzer's
  for (int i = 1; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    if (!forTarget && arg == kIgnoreRemaining) {
      forTarget = true;
    } else if (!forTarget && !arg.starts_with('-')) {
      named = true;
      arg = FromStart(start, arg);
    } else if (!forTarget) {
      for (const std::string_view flag : kPathFlags) {
        if (arg.starts_with(flag))
          arg = std::string(flag) + FromStart(start, arg.substr(flag.size()));
      }
    }
    given.push_back(std::move(arg));
  }
  if (!named) {
    // The first corpus directory is where libFuzzer writes what it finds.
    const fs::path corpus = fs::path(scratch) / "corpus";
    fs::create_directory(corpus);
    args.push_back(corpus.string());
    args.emplace_back(TOVRIN_FUZZ_SEEDS);
  }
  args.insert(args.end(), given.begin(), given.end());
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
  return 0;
}
