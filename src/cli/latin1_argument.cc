#include "cli/latin1_argument.h"

#include <cwchar>

namespace tovrin::cli {

std::string Latin1Argument(std::string_view argument, std::size_t limit) {
  std::string text;
  std::mbstate_t state{};
  std::size_t at = 0;
  while (at < argument.size() && text.size() < limit) {
    wchar_t wide = 0;
    const std::size_t used =
        std::mbrtowc(&wide, argument.data() + at, argument.size() - at, &state);
    if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2) || used == 0) {
      // Not a character of the locale's encoding (or a cut one at the end): the byte itself.
      text.push_back(argument[at]);
      ++at;
      state = std::mbstate_t{};
      continue;
    }
    text.push_back(wide >= 0 && wide <= 0xFF ? static_cast<char>(wide) : '?');
    at += used;
  }
  return text;
}

}  // namespace tovrin::cli
