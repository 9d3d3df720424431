#include "ui/start_options.h"

#include <string_view>

#include "base/version.h"

namespace tovrin {
namespace {

constexpr std::string_view kDirectoryOption = "--directory";
constexpr std::string_view kDirectoryPrefix = "--directory=";
constexpr std::string_view kMenuOption = "--menu";

constexpr char kHelpText[] =
    "usage: tovrin [--directory DIR | --menu]\n"
    "       tovrin --help | --version\n"
    "\n"
    "Starts the Tovrin contact logger. The logs (CALLSIGN.LOG) and the documents written from\n"
    "them are kept in the current directory, or in DIR with --directory.\n"
    "\n"
    "  --directory DIR  work in DIR, which must exist\n"
    "  --menu           work in the operator's own folder, as the desktop menu entry does:\n"
    "                   Tovrin in the documents folder (XDG_DOCUMENTS_DIR of\n"
    "                   ~/.config/user-dirs.dirs), or ~/Tovrin where there is none; it is\n"
    "                   made on first start and named on standard output\n"
    "  --help           show this help\n"
    "  --version        show the version\n"
    "\n"
    "Options with one dash (such as -platform or -display) are the toolkit's own.\n"
    "\n"
    "Exit status: 0 after a normal close, 1 when the folder cannot be used, 2 for a usage\n"
    "mistake or when no display can be opened.\n";

StartOptions Mistake(std::string text) {
  StartOptions options;
  options.action = StartOptions::Action::kMistake;
  options.mistake = std::move(text);
  return options;
}

}  // namespace

StartOptions ParseStartOptions(int argc, char** argv) {
  StartOptions options;
  if (argc > 0) options.toolkitArguments.push_back(argv[0]);
  bool folderChosen = false;
  const auto chooseFolder = [&](StartOptions::Folder folder, std::string directory) {
    if (folderChosen) return false;
    folderChosen = true;
    options.folder = folder;
    options.directory = std::move(directory);
    return true;
  };
  constexpr char kTwoFolders[] = "choose one folder: --directory or --menu, once";
  for (int at = 1; at < argc; ++at) {
    const std::string_view word = argv[at];
    if (word == "--help" || word == "-h") {
      options.action = StartOptions::Action::kHelp;
      return options;
    }
    if (word == "--version") {
      options.action = StartOptions::Action::kVersion;
      return options;
    }
    if (word == kDirectoryOption || word.starts_with(kDirectoryPrefix)) {
      std::string directory;
      if (word == kDirectoryOption) {
        if (at + 1 == argc) return Mistake("--directory needs DIR");
        directory = argv[++at];
      } else {
        directory = word.substr(kDirectoryPrefix.size());
      }
      if (directory.empty()) return Mistake("--directory needs DIR");
      if (!chooseFolder(StartOptions::Folder::kDirectory, directory)) return Mistake(kTwoFolders);
      continue;
    }
    if (word == kMenuOption) {
      if (!chooseFolder(StartOptions::Folder::kPerUser, "")) return Mistake(kTwoFolders);
      continue;
    }
    if (word.starts_with("--")) return Mistake("unknown option " + std::string(word));
    // The toolkit's own options (one dash) and their values: it sorts them out itself.
    options.toolkitArguments.push_back(argv[at]);
  }
  return options;
}

std::string StartHelpText() { return kHelpText; }

std::string StartVersionText() { return std::string("tovrin ") + kVersion + "\n"; }

}  // namespace tovrin
