#include "ui/set_time.h"

namespace tovrin {

void RunSetTime(TWindow&, Clock&) {}

}  // namespace tovrin
