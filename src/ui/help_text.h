#ifndef TOVRIN_UI_HELP_TEXT_H_
#define TOVRIN_UI_HELP_TEXT_H_

#include <string>

namespace tovrin {

inline constexpr char kHelpCaption[] = "Help";

// The text the "Help" button shows: 18 lines, each ending in a line break.
std::string HelpText();

}  // namespace tovrin

#endif  // TOVRIN_UI_HELP_TEXT_H_
