// tovrin-cli: the window's commands and the contest files from a shell, over the same core.
//   tovrin-cli [--directory DIR] COMMAND ARGUMENTS --options
// Exit status: 0 done, 1 failure or problems told, 2 usage mistake.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/version.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/report.h"

namespace tovrin::cli {
namespace {

std::vector<const CommandEntry*> AllCommands() {
  std::vector<const CommandEntry*> all;
  for (const CommandEntry& entry : WindowCommands()) all.push_back(&entry);
  for (const CommandEntry& entry : ContestCommands()) all.push_back(&entry);
  return all;
}

std::string UsageText() {
  std::string text =
      "usage: tovrin-cli [--directory DIR] COMMAND ARGUMENTS [options]\n"
      "       tovrin-cli COMMAND --help\n"
      "       tovrin-cli --version\n"
      "\n"
      "Works on the operator's files in the current directory (or DIR), as the window does.\n"
      "\n"
      "commands:\n";
  for (const CommandEntry* entry : AllCommands()) {
    std::string left = "  " + std::string(entry->name);
    left.resize(17, ' ');
    text.append(left).append(entry->summary).append("\n");
  }
  text.append(
      "\n"
      "Exit status: 0 done, 1 failure or problems told, 2 usage mistake.\n");
  return text;
}

int UsageMistake(std::string_view mistake) {
  std::string text = "tovrin-cli: ";
  text.append(mistake).append("\n\n").append(UsageText());
  WriteAll(stderr, text);
  return kUsageMistake;
}

int Main(int argc, char** argv) {
  std::size_t at = 1;
  const auto word = [&](std::size_t i) { return std::string_view(argv[i]); };
  while (at < static_cast<std::size_t>(argc) && word(at).starts_with("-")) {
    const std::string_view option = word(at);
    if (option == "--help" || option == "-h") {
      return WriteAll(stdout, UsageText()) ? kDone : kFailed;
    }
    if (option == "--version") {
      return WriteAll(stdout, std::string("tovrin-cli ") + kVersion + "\n") ? kDone : kFailed;
    }
    std::string directory;
    if (option == "--directory") {
      if (at + 1 == static_cast<std::size_t>(argc)) return UsageMistake("--directory needs DIR");
      directory = argv[++at];
    } else if (option.starts_with("--directory=")) {
      directory = option.substr(std::strlen("--directory="));
    } else {
      return UsageMistake("unknown option " + std::string(option));
    }
    if (::chdir(directory.c_str()) != 0) {
      WriteAll(stderr,
               "tovrin-cli: cannot work in " + directory + ": " + std::strerror(errno) + "\n");
      return kFailed;
    }
    ++at;
  }
  if (at == static_cast<std::size_t>(argc)) return UsageMistake("no command given");
  const std::string_view name = word(at);
  if (name == "help") return WriteAll(stdout, UsageText()) ? kDone : kFailed;
  for (const CommandEntry* entry : AllCommands()) {
    if (entry->name != name) continue;
    const ParseResult parsed =
        Parse(*entry,
              std::span<const char* const>(argv + at + 1, static_cast<std::size_t>(argc) - at - 1));
    if (parsed.help) return WriteAll(stdout, HelpText(*entry)) ? kDone : kFailed;
    if (!parsed.arguments) {
      WriteAll(stderr, "tovrin-cli: " + parsed.mistake + "\n\n" + HelpText(*entry));
      return kUsageMistake;
    }
    return entry->run(*parsed.arguments);
  }
  return UsageMistake("unknown command " + std::string(name));
}

}  // namespace
}  // namespace tovrin::cli

int main(int argc, char** argv) { return tovrin::cli::Main(argc, argv); }
