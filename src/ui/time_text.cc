#include "ui/time_text.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace tovrin {

std::string FormatTimeText(const TimeOfDay& time) {
  // Room for any 8-bit fields, "255:255:255.255"; a time of day in range takes 11 characters.
  std::array<char, 16> timeString{};
  std::snprintf(timeString.data(), timeString.size(), "%02d:%02d:%02d.%02d", time.hour, time.minute,
                time.second, time.hundredths);
  return std::string(timeString.data()).substr(0, kTimeStringRoom - 1);
}

TimeOfDay ParseTimeText(std::string_view text) {
  // Per group: the number its kept digits spell, and how many digits it has kept.
  std::array<unsigned, kTimeGroupCount> values{};
  std::array<std::size_t, kTimeGroupCount> digits{};
  std::size_t delim = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      ++delim;
      continue;
    }
    if (delim >= values.size() || digits[delim] == kTimeGroupDigits) continue;
    values[delim] = values[delim] * 10 + static_cast<unsigned>(c - '0');
    ++digits[delim];
  }
  const auto low8 = [](unsigned value) { return static_cast<std::uint8_t>(value & 0xFF); };
  return {low8(values[0]), low8(values[1]), low8(values[2]), low8(values[3])};
}

}  // namespace tovrin
