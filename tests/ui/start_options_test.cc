// The window program's command line: its own options, the folder it works in, and what it
// leaves to the toolkit.
#include "ui/start_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/version.h"

namespace tovrin {
namespace {

using Action = StartOptions::Action;
using Folder = StartOptions::Folder;

StartOptions Parse(std::vector<std::string> words) {
  static std::vector<std::string> kept;  // argv must outlive the parse's pointers into it
  kept = std::move(words);
  kept.insert(kept.begin(), "tovrin");
  static std::vector<char*> argv;
  argv.clear();
  for (std::string& word : kept) argv.push_back(word.data());
  return ParseStartOptions(static_cast<int>(argv.size()), argv.data());
}

std::vector<std::string> Toolkit(const StartOptions& options) {
  return {options.toolkitArguments.begin(), options.toolkitArguments.end()};
}

TEST(StartOptions, ChooseTheFolderAndLeaveTheToolkitItsOwn) {
  struct Case {
    std::vector<std::string> words;
    Folder folder;
    std::string directory;
    std::vector<std::string> toolkit;
  } cases[] = {
      {{}, Folder::kCurrent, "", {"tovrin"}},
      {{"--directory", "/srv/logs"}, Folder::kDirectory, "/srv/logs", {"tovrin"}},
      {{"--directory=logs dir"}, Folder::kDirectory, "logs dir", {"tovrin"}},
      {{"--menu"}, Folder::kPerUser, "", {"tovrin"}},
      // A session manager restarts the program with the toolkit's -session option.
      {{"-platform", "offscreen", "--menu", "-session", "1a2b"},
       Folder::kPerUser,
       "",
       {"tovrin", "-platform", "offscreen", "-session", "1a2b"}},
  };
  for (const Case& c : cases) {
    const StartOptions options = Parse(c.words);
    SCOPED_TRACE(testing::PrintToString(c.words));
    EXPECT_EQ(options.action, Action::kRun);
    EXPECT_EQ(options.folder, c.folder);
    EXPECT_EQ(options.directory, c.directory);
    EXPECT_EQ(Toolkit(options), c.toolkit);
  }
}

TEST(StartOptions, HelpAndVersionWinOverEverythingBeforeThem) {
  EXPECT_EQ(Parse({"--help"}).action, Action::kHelp);
  EXPECT_EQ(Parse({"--menu", "-h"}).action, Action::kHelp);
  EXPECT_EQ(Parse({"--directory", "x", "--version"}).action, Action::kVersion);
  EXPECT_EQ(StartVersionText(), std::string("tovrin ") + kVersion + "\n");
  const std::string help = StartHelpText();
  for (const char* named : {"--directory DIR", "--menu", "--help", "--version", "Exit status"}) {
    EXPECT_NE(help.find(named), std::string::npos) << named;
  }
}

TEST(StartOptions, MistakesAreToldInOneLine) {
  struct Case {
    std::vector<std::string> words;
    std::string mistake;
  } cases[] = {
      {{"--directory"}, "--directory needs DIR"},
      {{"--directory="}, "--directory needs DIR"},
      {{"--menu", "--directory", "x"}, "choose one folder: --directory or --menu, once"},
      {{"--menu", "--menu"}, "choose one folder: --directory or --menu, once"},
      {{"--directroy", "x"}, "unknown option --directroy"},
  };
  for (const Case& c : cases) {
    const StartOptions options = Parse(c.words);
    EXPECT_EQ(options.action, Action::kMistake) << c.mistake;
    EXPECT_EQ(options.mistake, c.mistake);
  }
}

}  // namespace
}  // namespace tovrin
