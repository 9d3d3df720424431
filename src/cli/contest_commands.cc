// The contest files and scores. Filled in with the contest module.

#include "cli/commands.h"

namespace tovrin::cli {

std::span<const CommandSpec> ContestCommands() { return {}; }

}  // namespace tovrin::cli
