#include "contest/contest_dates.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace tovrin {
namespace {

// Days from and to the civil calendar, in the well-known era arithmetic (400-year cycles).
struct Civil {
  int year, month, day;
};

Civil CivilOf(DayNumber number) {
  number += 719468;
  const DayNumber era = (number >= 0 ? number : number - 146096) / 146097;
  const unsigned dayOfEra = static_cast<unsigned>(number - era * 146097);
  const unsigned yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned mp = (5 * dayOfYear + 2) / 153;
  const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const unsigned month = mp < 10 ? mp + 3 : mp - 9;
  const DayNumber year = static_cast<DayNumber>(yearOfEra) + era * 400 + (month <= 2);
  return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

bool Digits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int Number(std::string_view text) {
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

DayNumber DayOf(int year, int month, int day) {
  const int y = year - (month <= 2);
  const DayNumber era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yearOfEra = static_cast<unsigned>(y - era * 400);
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<DayNumber>(dayOfEra) - 719468;
}

std::optional<DayNumber> ParseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  if (!Digits(text.substr(0, 4)) || !Digits(text.substr(5, 2)) || !Digits(text.substr(8, 2))) {
    return std::nullopt;
  }
  const int year = Number(text.substr(0, 4)), month = Number(text.substr(5, 2));
  const int day = Number(text.substr(8, 2));
  if (year < 1900 || month < 1 || month > 12 || day < 1) return std::nullopt;
  const DayNumber number = DayOf(year, month, day);
  // A day past the month's end comes back as another month.
  if (CivilOf(number).month != month) return std::nullopt;
  return number;
}

std::string IsoDate(DayNumber day) {
  const Civil civil = CivilOf(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", civil.year, civil.month, civil.day);
  return text;
}

std::string CompactDate(DayNumber day) {
  const Civil civil = CivilOf(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", civil.year, civil.month, civil.day);
  return text;
}

std::optional<int> ParseLogTime(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  unsigned hour, minute, second;
  if constexpr (std::endian::native == std::endian::little) {
    // All eight bytes at once, as a million records take no branch each: every byte of
    // "HH:MM:SS" has 3 in its high half, each digit 0 to 9 in its low half and each colon A.
    std::uint64_t word;
    std::memcpy(&word, text.data(), 8);
    const std::uint64_t low = (word & 0x0F0F0F0F0F0F0F0Full) ^ 0x00000A00000A0000ull;
    const bool shaped = (word & 0xF0F0F0F0F0F0F0F0ull) == 0x3030303030303030ull &&
                        (low & 0x0000FF0000FF0000ull) == 0 &&
                        ((low + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) == 0;
    if (!shaped) return std::nullopt;
    const auto digit = [&](int at) { return static_cast<unsigned>(low >> (8 * at)) & 0xFF; };
    hour = digit(0) * 10 + digit(1);
    minute = digit(3) * 10 + digit(4);
    second = digit(6) * 10 + digit(7);
  } else {
    if (text[2] != ':' || text[5] != ':' || !Digits(text.substr(0, 2)) ||
        !Digits(text.substr(3, 2)) || !Digits(text.substr(6, 2))) {
      return std::nullopt;
    }
    hour = static_cast<unsigned>(Number(text.substr(0, 2)));
    minute = static_cast<unsigned>(Number(text.substr(3, 2)));
    second = static_cast<unsigned>(Number(text.substr(6, 2)));
  }
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return static_cast<int>((hour * 60 + minute) * 60 + second);
}

std::string LogTime(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

}  // namespace tovrin
