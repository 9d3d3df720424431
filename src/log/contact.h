#ifndef TOVRIN_LOG_CONTACT_H_
#define TOVRIN_LOG_CONTACT_H_

#include <optional>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/notice.h"

namespace tovrin {

// The six texts of the Log command, as the window reads them from its controls. Longer texts
// are cut as the controls cut them (9 characters, 3 for the signal).
struct ContactTexts {
  std::string callSign;
  std::string call;
  std::string grid;
  std::string signal;
  std::string band;
  std::string mode;
};

// The Log command: refuses a duplicate, or appends the time-stamped record to the operator's log
// and counts the contacts. Returns the notice to show.
Notice LogContact(const ContactTexts& texts, Clock& clock);

// Looks for an earlier record with the same call, grid and band (all sanitized) in the
// operator's log. Returns the "Dupe" notice for the first one found, an error notice when the
// log exists but cannot be read, and nullopt when the contact may be logged.
std::optional<Notice> DupeCheck(std::string_view callSign, std::string_view call,
                                std::string_view grid, std::string_view band);

}  // namespace tovrin

#endif  // TOVRIN_LOG_CONTACT_H_
