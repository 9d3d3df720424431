#ifndef TOVRIN_CLI_COMMANDS_H_
#define TOVRIN_CLI_COMMANDS_H_

#include <span>

#include "cli/arguments.h"

namespace tovrin::cli {

// The window's own commands: log, lookup, score, export.
std::span<const CommandEntry> WindowCommands();

// The contest files and scores: cabrillo, adif, contest-score, import.
std::span<const CommandEntry> ContestCommands();

}  // namespace tovrin::cli

#endif  // TOVRIN_CLI_COMMANDS_H_
