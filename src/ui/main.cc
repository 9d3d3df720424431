// The window program: its own options first, then the folder it works in, then the window.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/notice.h"
#include "platform/framework.h"
#include "ui/log_folder.h"
#include "ui/my_app.h"
#include "ui/start_options.h"

namespace tovrin {
namespace {

bool Print(std::FILE* stream, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

// A folder that cannot be used is told on standard error and, where there is a display, with
// an error notice, since a program started from the menu has no terminal to show the line.
int FolderUnusable(int& argc, char** argv, const std::string& folder, const std::string& why) {
  const Notice notice{FolderProblemText(folder, why), kAppName, NoticeKind::kError, false};
  Print(stderr, "tovrin: " + notice.text + "\n");
  TApplication app(kAppName, argc, argv);
  if (app.HasDisplay()) ShowNotice(nullptr, notice);
  return kExitFolderUnusable;
}

int Main(int argc, char** argv) {
  StartOptions options = ParseStartOptions(argc, argv);
  switch (options.action) {
    case StartOptions::Action::kHelp:
      return Print(stdout, StartHelpText()) ? 0 : kExitFolderUnusable;
    case StartOptions::Action::kVersion:
      return Print(stdout, StartVersionText()) ? 0 : kExitFolderUnusable;
    case StartOptions::Action::kMistake:
      Print(stderr, "tovrin: " + options.mistake + "\n\n" + StartHelpText());
      return kExitUsageMistake;
    case StartOptions::Action::kRun:
      break;
  }
  int toolkitArgc = static_cast<int>(options.toolkitArguments.size());
  options.toolkitArguments.push_back(nullptr);
  char** toolkitArgv = options.toolkitArguments.data();

  std::string folder = options.directory;
  if (options.folder == StartOptions::Folder::kPerUser) {
    folder = PerUserLogFolder(SystemFolderEnvironment());
    const FolderResult made = EnsureFolder(folder);
    if (!made.ok) return FolderUnusable(toolkitArgc, toolkitArgv, folder, made.problem);
    Print(stdout, FolderChosenText(folder, made.created));
  }
  if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
    return FolderUnusable(toolkitArgc, toolkitArgv, folder, std::strerror(errno));
  }
  return WinMain(toolkitArgc, toolkitArgv);
}

}  // namespace
}  // namespace tovrin

int main(int argc, char** argv) { return tovrin::Main(argc, argv); }
