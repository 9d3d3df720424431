#include "contest/mode_table.h"

#include <array>

namespace tovrin {
namespace {

constexpr std::string_view kSsb[] = {"USB", "LSB", "PH", "PHONE"};
constexpr std::string_view kPacket[] = {"PKT"};

// SSB and AM are phone in Cabrillo; every digital mode is DG. FT4 and Q65 are submodes of MFSK,
// PSK31 of PSK, in the ADIF 3.1.4 Mode enumeration.
constexpr std::array<Mode, 12> kModes = {{
    {"PH", "SSB", "", "SSB", kSsb},
    {"PH", "AM", "", "AM", {}},
    {"FM", "FM", "", "FM", {}},
    {"CW", "CW", "", "CW", {}},
    {"RY", "RTTY", "", "RTTY", {}},
    {"DG", "PKT", "", "PACKET", kPacket},
    {"DG", "FT8", "", "FT8", {}},
    {"DG", "MFSK", "FT4", "FT4", {}},
    {"DG", "MFSK", "Q65", "Q65", {}},
    {"DG", "MSK144", "", "MSK144", {}},
    {"DG", "JT65", "", "JT65", {}},
    {"DG", "PSK", "PSK31", "PSK31", {}},
}};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::span<const Mode> Modes() { return kModes; }

const Mode* ModeOfLog(std::string_view field) {
  if (field.empty()) return nullptr;
  for (const Mode& mode : kModes) {
    if (SameName(field, mode.window)) return &mode;
    for (std::string_view alias : mode.aliases) {
      if (SameName(field, alias)) return &mode;
    }
  }
  return nullptr;
}

const Mode* ModeOfAdif(std::string_view name, std::string_view submode) {
  if (!submode.empty()) {
    for (const Mode& mode : kModes) {
      if (SameName(name, mode.adif) && SameName(submode, mode.adifSubmode)) return &mode;
    }
  }
  for (const Mode& mode : kModes) {
    if (SameName(name, mode.adif) && mode.adifSubmode.empty()) return &mode;
  }
  return nullptr;
}

}  // namespace tovrin
