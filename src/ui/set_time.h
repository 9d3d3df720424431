#ifndef TOVRIN_UI_SET_TIME_H_
#define TOVRIN_UI_SET_TIME_H_

#include <string_view>

#include "base/clock.h"

namespace tovrin {

class TWindow;

inline constexpr std::string_view kSetTimePrompt = "Please enter new time: (HH:MM:SS.hh)";

// The Set Time command: shows the time read from `clock` in a dialog owned by `owner` and, on
// OK, sets the clock to what the operator confirmed. Cancel changes nothing; a time the clock
// refuses leaves it as it was. The command shows no notice of its own.
void RunSetTime(TWindow& owner, Clock& clock);

}  // namespace tovrin

#endif  // TOVRIN_UI_SET_TIME_H_
