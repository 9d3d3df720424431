#ifndef TOVRIN_UI_LOG_FOLDER_H_
#define TOVRIN_UI_LOG_FOLDER_H_

#include <string>

namespace tovrin {

// The name of the operator's own folder for the logs, inside the documents folder or home.
inline constexpr char kLogFolderName[] = "Tovrin";

// What the operator's own folder depends on.
struct FolderEnvironment {
  std::string home;        // the home directory, absolute
  std::string configHome;  // where user-dirs.dirs lies: XDG_CONFIG_HOME, or home/.config
};

// The environment of this process: HOME (or the password database's home where HOME is unset
// or not absolute) and XDG_CONFIG_HOME (when absolute).
FolderEnvironment SystemFolderEnvironment();

// The documents folder as xdg-user-dir names it: the last XDG_DOCUMENTS_DIR line of
// configHome/user-dirs.dirs, "$HOME/..." or an absolute path in double quotes. Empty when
// there is none, or when it names the home directory itself (the desktop's way of saying the
// operator has no documents folder).
std::string DocumentsFolder(const FolderEnvironment& environment);

// The operator's own folder for the logs: Tovrin in the documents folder when that folder
// exists, else Tovrin in the home directory.
std::string PerUserLogFolder(const FolderEnvironment& environment);

// The result of making sure a folder is there.
struct FolderResult {
  bool ok = false;
  bool created = false;
  std::string problem;  // when not ok: why, in a few words (the system's reason)
};

// Makes the folder (not its parents) unless a folder of that name is already there.
FolderResult EnsureFolder(const std::string& path);

// The notice when the folder for the logs cannot be made or entered: "Unable to use the
// folder FOLDER for the logs: PROBLEM."
std::string FolderProblemText(const std::string& folder, const std::string& problem);

// The line that names the operator's own folder on start: "The logs are kept in FOLDER.",
// after "Made FOLDER." on the first start.
std::string FolderChosenText(const std::string& folder, bool created);

}  // namespace tovrin

#endif  // TOVRIN_UI_LOG_FOLDER_H_
