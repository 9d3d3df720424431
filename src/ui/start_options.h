#ifndef TOVRIN_UI_START_OPTIONS_H_
#define TOVRIN_UI_START_OPTIONS_H_

#include <string>
#include <vector>

namespace tovrin {

// Exit statuses of the window program besides 0 after a normal close.
inline constexpr int kExitFolderUnusable = 1;  // the folder for the logs cannot be used
inline constexpr int kExitUsageMistake = 2;    // also the status when no display can be opened

// What the command line of the window program asks for.
struct StartOptions {
  enum class Action { kRun, kHelp, kVersion, kMistake };
  // Where the logs and documents are kept: the current directory (a start from a shell), DIR
  // of --directory, or the operator's own folder (--menu, what the desktop menu entry starts).
  enum class Folder { kCurrent, kDirectory, kPerUser };

  Action action = Action::kRun;
  Folder folder = Folder::kCurrent;
  std::string directory;  // for kDirectory
  std::string mistake;    // for kMistake: what was wrong, in one line
  // The words left for the toolkit (its own options, such as -platform, have one dash),
  // the program's name first.
  std::vector<char*> toolkitArguments;
};

// Takes the program's own options (--help, --version, --directory DIR, --menu) out of the
// command line and leaves every other word to the toolkit. An unknown option with two dashes
// or a second choice of folder is a usage mistake.
StartOptions ParseStartOptions(int argc, char** argv);

// What --help prints.
std::string StartHelpText();
// What --version prints: "tovrin VERSION" and a line end.
std::string StartVersionText();

}  // namespace tovrin

#endif  // TOVRIN_UI_START_OPTIONS_H_
