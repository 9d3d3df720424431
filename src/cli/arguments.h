#ifndef TOVRIN_CLI_ARGUMENTS_H_
#define TOVRIN_CLI_ARGUMENTS_H_

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::cli {

// Exit statuses of every command.
inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;  // the command failed, or told of problems it found
inline constexpr int kUsageMistake = 2;

// One `--name VALUE` (or `--name=VALUE`) option of a command; a flag when `value` is empty.
struct OptionEntry {
  std::string_view name;   // without the leading "--"
  std::string_view value;  // what the help calls its value, e.g. "ZONE"; empty for a flag
  std::string_view text;   // one line of help
};

struct ParsedArguments;

// One command of tovrin-cli: `tovrin-cli NAME ARGUMENTS --options`.
struct CommandEntry {
  std::string_view name;
  std::string_view arguments;  // the positional arguments as the help shows them
  std::string_view summary;    // one line for the list of commands
  std::string_view details;    // more help text, or empty; lines end with "\n"
  std::size_t minPositional;
  std::size_t maxPositional;
  std::span<const OptionEntry> options;
  int (*run)(const ParsedArguments& arguments);
};

// A command line taken apart by the command's entry in the table of commands.
struct ParsedArguments {
  std::vector<std::string> positional;
  std::map<std::string, std::string, std::less<>> options;  // a flag maps to ""

  bool Has(std::string_view name) const { return options.find(name) != options.end(); }
  std::optional<std::string> Option(std::string_view name) const;
};

// The result of parsing: the arguments, or the help to print, or a usage mistake to tell.
struct ParseResult {
  std::optional<ParsedArguments> arguments;
  bool help = false;
  std::string mistake;  // set for a usage mistake
};

// Parses argv-style `words` (the words after the command name) against `entry`. "--help" (or
// "-h") anywhere asks for the help; "--" ends the options.
ParseResult Parse(const CommandEntry& entry, std::span<const char* const> words);

// The help of one command: usage line, details, options.
std::string HelpText(const CommandEntry& entry);

}  // namespace tovrin::cli

#endif  // TOVRIN_CLI_ARGUMENTS_H_
