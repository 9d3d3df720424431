#ifndef TOVRIN_CLI_LATIN1_ARGUMENT_H_
#define TOVRIN_CLI_LATIN1_ARGUMENT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace tovrin::cli {

// The most characters each window field takes, and so the most tovrin-cli takes from an
// argument for it. The band and mode lists take any length (the Log command cuts them).
inline constexpr std::size_t kCallSignLimit = 8;
inline constexpr std::size_t kCallLimit = 8;
inline constexpr std::size_t kGridLimit = 5;
inline constexpr std::size_t kSignalLimit = 3;
inline constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

// An argument as the window would hold the same text typed into a field: decoded from the
// locale's encoding (LC_CTYPE of the environment), each character as its
// ISO-8859-1 byte or "?" when it has none, cut to `limit` characters. A byte that does not
// decode in the locale is taken as it stands, as it already is one character of a single-byte
// text.
std::string Latin1Argument(std::string_view argument, std::size_t limit = kNoLimit);

}  // namespace tovrin::cli

#endif  // TOVRIN_CLI_LATIN1_ARGUMENT_H_
