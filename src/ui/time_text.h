#ifndef TOVRIN_UI_TIME_TEXT_H_
#define TOVRIN_UI_TIME_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "base/clock.h"

namespace tovrin {

// Room, in bytes with the terminating zero, of the time text the operator edits: 14 characters.
inline constexpr std::size_t kTimeStringRoom = 15;
// Digits one group of the time text keeps; further digits of the same group are ignored.
inline constexpr std::size_t kTimeGroupDigits = 4;
// Groups of the time text: hour, minute, second, hundredths. Later groups are ignored.
inline constexpr int kTimeGroupCount = 4;

// The time of day as "HH:MM:SS.hh", two digits each, e.g. "14:05:09.37".
std::string FormatTimeText(const TimeOfDay& time);

// Takes the text the operator confirmed apart into hour, minute, second and hundredths. Every
// byte that is not an ASCII digit separates groups (two in a row leave an empty group between
// them); an empty group is 0; a group keeps its first four digits, read as a whole number and
// reduced to its lowest 8 bits. "9.5" is 09:05:00.00 and "12:300" is 12:44:00.00. Whether the
// clock accepts the result is the clock's business.
TimeOfDay ParseTimeText(std::string_view text);

}  // namespace tovrin

#endif  // TOVRIN_UI_TIME_TEXT_H_
