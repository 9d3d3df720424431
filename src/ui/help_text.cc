#include "ui/help_text.h"

namespace tovrin {
namespace {

// The two lines too long for one literal, each one line of the help text.
constexpr char kWhatToEnter[] =
    "All you have to do is enter your callsign and some information about your current contact, "
    "specifically: call, band, mode, grid square, and signal strength.";
constexpr char kDupeChecking[] =
    "Tovrin takes care of dupe checking every time you click the \"Log\" button at the bottom of "
    "the window.";

constexpr const char* kHelpLines[] = {
    "Welcome to Tovrin (v2.0) for Windows.",
    "",
    kWhatToEnter,
    "",
    kDupeChecking,
    "",
    "Features:",
    "     * allows user to enter data in any order",
    "     * automatically checks for dupes",
    "     * outputs your log to files in these formats:",
    "          * plain text",
    "          * HyperText Markup Language",
    "          * Rich Text Format",
    "     * keeps a running total of your contacts",
    "     * simple scoring (total contacts, calls, grids, bands)",
    "     * allows multiple users",
    "     * automatically records the time of a contact",
    "          * \"Set Time\" button to set your system time",
};

}  // namespace

std::string HelpText() {
  std::string text;
  for (const char* line : kHelpLines) text.append(line).append("\n");
  return text;
}

}  // namespace tovrin
