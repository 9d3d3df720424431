#ifndef TOVRIN_UI_SET_TIME_H_
#define TOVRIN_UI_SET_TIME_H_

#include "log/clock.h"

namespace tovrin {

class TWindow;

// The Set Time command: shows the time read from `clock` in a dialog owned by `owner` and, on
// OK, sets the clock to what the operator confirmed.
void RunSetTime(TWindow& owner, Clock& clock);

}  // namespace tovrin

#endif  // TOVRIN_UI_SET_TIME_H_
