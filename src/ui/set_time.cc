#include "ui/set_time.h"

#include <string>

#include "platform/framework.h"
#include "platform/input_dialog.h"
#include "ui/time_text.h"

namespace tovrin {

void RunSetTime(TWindow& owner, Clock& clock) {
  TApplication* application = owner.GetApplication();
  if (application == nullptr) return;
  // The caption is a copy: it keeps the time read when the button was pressed while the
  // operator edits the field.
  std::string timeString = FormatTimeText(clock.Now());
  auto* dialog = new TInputDialog(&owner, timeString, std::string(kSetTimePrompt), timeString,
                                  kTimeStringRoom);
  if (application->ExecDialog(dialog) != kIdOk) return;
  // Whether the clock took the time or refused it, nothing is reported.
  clock.SetTimeOfDay(ParseTimeText(timeString));
}

}  // namespace tovrin
