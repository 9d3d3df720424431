#include "cli/latin1_argument.h"

#include <algorithm>
#include <clocale>
#include <cwchar>

namespace tovrin::cli {
namespace {

// Takes the environment's character encoding, once, the first time a text needs it.
void UseTheLocalesEncoding() {
  static const bool kTaken = [] { return std::setlocale(LC_CTYPE, "") != nullptr; }();
  (void)kTaken;
}

}  // namespace

std::string Latin1Argument(std::string_view argument, std::size_t limit) {
  // ASCII is the same in every encoding the locale may name: only a text with other bytes
  // needs the locale, which takes a good part of a small command's start to load.
  if (std::all_of(argument.begin(), argument.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return std::string(argument.substr(0, limit));
  }
  UseTheLocalesEncoding();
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
