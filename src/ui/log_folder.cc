#include "ui/log_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

namespace tovrin {
namespace {

constexpr char kUserDirsFile[] = "/user-dirs.dirs";
constexpr std::string_view kDocumentsKey = "XDG_DOCUMENTS_DIR";
constexpr std::string_view kHomeVariable = "$HOME";
// user-dirs.dirs is a few lines; a larger file is not one the desktop wrote.
constexpr std::size_t kMostUserDirsBytes = std::size_t{64} * 1024;

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

bool IsFolder(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// The folder one XDG_DOCUMENTS_DIR="..." line names, or nothing when the line is not one.
// Inside the quotes a backslash takes the next character as it stands, as the shell does.
bool ReadDocumentsLine(std::string_view line, const std::string& home, std::string& folder) {
  line = SkipBlanks(line);
  if (!line.starts_with(kDocumentsKey)) return false;
  line = SkipBlanks(line.substr(kDocumentsKey.size()));
  if (!line.starts_with('=')) return false;
  line = SkipBlanks(line.substr(1));
  if (!line.starts_with('"')) return false;
  line.remove_prefix(1);
  std::string value;
  bool closed = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) {
      value.push_back(line[++i]);
    } else if (line[i] == '"') {
      closed = true;
      break;
    } else {
      value.push_back(line[i]);
    }
  }
  if (!closed) return false;
  if (value.starts_with(kHomeVariable) &&
      (value.size() == kHomeVariable.size() || value[kHomeVariable.size()] == '/')) {
    folder = home + value.substr(kHomeVariable.size());
  } else if (value.starts_with('/')) {
    folder = value;
  } else {
    return false;  // no other form is defined
  }
  return true;
}

}  // namespace

FolderEnvironment SystemFolderEnvironment() {
  FolderEnvironment environment;
  const char* home = std::getenv("HOME");
  if (IsAbsolute(home)) {
    environment.home = home;
  } else if (const passwd* entry = ::getpwuid(::getuid());
             entry != nullptr && IsAbsolute(entry->pw_dir)) {
    environment.home = entry->pw_dir;
  } else {
    environment.home.assign(1, '/');  // the root; GCC 12 misreads a one-byte literal here
  }
  environment.home = WithoutTrailingSlashes(environment.home);
  const char* config = std::getenv("XDG_CONFIG_HOME");
  environment.configHome =
      IsAbsolute(config) ? WithoutTrailingSlashes(config) : environment.home + "/.config";
  return environment;
}

std::string DocumentsFolder(const FolderEnvironment& environment) {
  std::ifstream file(environment.configHome + kUserDirsFile, std::ios::binary);
  std::string text(kMostUserDirsBytes, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(file.gcount()));
  std::string folder;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string named;
    if (ReadDocumentsLine(rest.substr(0, end), environment.home, named)) {
      folder = WithoutTrailingSlashes(named);
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  if (folder == environment.home) return "";
  return folder;
}

std::string PerUserLogFolder(const FolderEnvironment& environment) {
  const std::string documents = DocumentsFolder(environment);
  const std::string parent =
      !documents.empty() && IsFolder(documents) ? documents : environment.home;
  return (parent == "/" ? "" : parent) + "/" + kLogFolderName;
}

FolderResult EnsureFolder(const std::string& path) {
  FolderResult result;
  if (::mkdir(path.c_str(), 0777) == 0) {
    result.ok = result.created = true;
    return result;
  }
  const int error = errno;
  if (error == EEXIST) {
    if (IsFolder(path)) {
      result.ok = true;
    } else {
      result.problem = "a file of that name is in the way";
    }
    return result;
  }
  result.problem = std::strerror(error);
  return result;
}

std::string FolderProblemText(const std::string& folder, const std::string& problem) {
  return "Unable to use the folder " + folder + " for the logs: " + problem + ".";
}

std::string FolderChosenText(const std::string& folder, bool created) {
  return (created ? "Made " + folder + ". " : std::string()) + "The logs are kept in " + folder +
         ".\n";
}

}  // namespace tovrin
