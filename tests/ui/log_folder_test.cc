// Where the logs live when the program starts from the desktop menu, and making that folder.
#include "ui/log_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/temp_dir.h"

namespace tovrin {
namespace {

using testing::TempDir;
using testing::WriteFile;

class LogFolderTest : public ::testing::Test {
 protected:
  LogFolderTest() {
    environment_.home = dir_.path() + "/home";
    environment_.configHome = environment_.home + "/.config";
    ::mkdir(environment_.home.c_str(), 0700);
    ::mkdir(environment_.configHome.c_str(), 0700);
  }
  void UserDirs(const std::string& text) {
    WriteFile(environment_.configHome + "/user-dirs.dirs", text);
  }

  TempDir dir_;
  FolderEnvironment environment_;
};

TEST_F(LogFolderTest, DocumentsFolderReadAsXdgUserDirReadsIt) {
  const std::string home = environment_.home;
  struct Case {
    std::string file;
    std::string documents;
  } cases[] = {
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n",
       home + "/Documents"},
      {"# written by xdg-user-dirs-update\n  XDG_DOCUMENTS_DIR = \"/srv/docs/\"", "/srv/docs"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"\n", home + "/My \"Docs\""},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n",
       home + "/Documents"},                   // the last line wins, as in the shell
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", ""},  // the home itself: no documents folder
      {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", ""},
      {"XDG_DOCUMENTS_DIR=\"Documents\"\n", ""},      // neither form the file allows
      {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", ""},    // not the HOME variable
      {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\n", ""},  // no closing quote
      {"#XDG_DOCUMENTS_DIR=\"/srv\"\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    UserDirs(c.file);
    EXPECT_EQ(DocumentsFolder(environment_), c.documents) << c.file;
  }
}

TEST_F(LogFolderTest, TovrinInTheDocumentsFolderWhenThereIsOneElseInHome) {
  const std::string home = environment_.home;
  EXPECT_EQ(PerUserLogFolder(environment_), home + "/Tovrin");  // no user-dirs.dirs at all

  UserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
  EXPECT_EQ(PerUserLogFolder(environment_), home + "/Tovrin");  // named but not there
  ::mkdir((home + "/Documents").c_str(), 0700);
  EXPECT_EQ(PerUserLogFolder(environment_), home + "/Documents/Tovrin");

  environment_.configHome = dir_.path() + "/elsewhere";  // XDG_CONFIG_HOME moves the file
  EXPECT_EQ(PerUserLogFolder(environment_), home + "/Tovrin");
}

TEST_F(LogFolderTest, FolderIsMadeOnceAndAFileInTheWayIsTold) {
  const std::string folder = environment_.home + "/Tovrin";
  FolderResult first = EnsureFolder(folder);
  EXPECT_TRUE(first.ok && first.created);
  FolderResult again = EnsureFolder(folder);
  EXPECT_TRUE(again.ok);
  EXPECT_FALSE(again.created);

  const std::string file = environment_.home + "/Tovrin.LOG";
  WriteFile(file, "x");
  FolderResult blocked = EnsureFolder(file);
  EXPECT_FALSE(blocked.ok);
  EXPECT_EQ(blocked.problem, "a file of that name is in the way");
  EXPECT_EQ(
      FolderProblemText(file, blocked.problem),
      "Unable to use the folder " + file + " for the logs: a file of that name is in the way.");

  FolderResult noParent = EnsureFolder(environment_.home + "/missing/Tovrin");
  EXPECT_FALSE(noParent.ok);
  EXPECT_EQ(noParent.problem, "No such file or directory");
}

TEST_F(LogFolderTest, ReadOnlyHomeIsToldNotIgnored) {
  ::chmod(environment_.home.c_str(), 0555);
  const std::string folder = environment_.home + "/Tovrin";
  const int status = testing::RunUnprivileged([&] {
    const FolderResult made = EnsureFolder(folder);
    return !made.ok && made.problem == "Permission denied" ? 0 : 1;
  });
  ::chmod(environment_.home.c_str(), 0700);
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace tovrin
