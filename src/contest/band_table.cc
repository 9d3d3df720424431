#include "contest/band_table.h"

#include <array>

namespace tovrin {
namespace {

// The Cabrillo designators are those of the Cabrillo 3.0 QSO data (50 ... 241G, LIGHT); the ADIF
// names and edges those of the ADIF 3.1.4 Band enumeration (light lies in its "submm" band).
constexpr std::string_view k6m[] = {"6M", "50", "50MHZ"};
constexpr std::string_view k2m[] = {"2M", "144", "144MHZ"};
constexpr std::string_view k125m[] = {"222MHZ", "222", "220", "220MHZ", "1.25M"};
constexpr std::string_view k70cm[] = {"440MHZ", "432", "432MHZ", "440", "70CM"};
constexpr std::string_view k33cm[] = {"903MHZ", "902", "903", "902MHZ", "33CM"};
constexpr std::string_view k23cm[] = {"1273MHZ", "1296", "1296MHZ", "1.2G", "23CM"};
constexpr std::string_view k13cm[] = {"2.3G", "13CM"};
constexpr std::string_view k9cm[] = {"3.4G", "9CM"};
constexpr std::string_view k6cm[] = {"5.7G", "6CM"};
constexpr std::string_view k3cm[] = {"10G", "3CM"};
constexpr std::string_view k125cm[] = {"24G", "1.25CM"};
constexpr std::string_view k6mm[] = {"47G", "6MM"};
constexpr std::string_view k4mm[] = {"75G", "4MM"};
constexpr std::string_view k25mm[] = {"122G", "2.5MM"};
constexpr std::string_view k2mm[] = {"134G", "2MM"};
constexpr std::string_view k1mm[] = {"241G", "1MM"};
constexpr std::string_view kLight[] = {"LIGHT", "SUBMM"};

constexpr std::array<Band, 17> kBands = {{
    {"50", "6m", "6M", 0, 50, 54, k6m},
    {"144", "2m", "2M", 0, 144, 148, k2m},
    {"222", "1.25m", "222MHZ", 1, 222, 225, k125m},
    {"432", "70cm", "440MHZ", 1, 420, 450, k70cm},
    {"902", "33cm", "903MHZ", 2, 902, 928, k33cm},
    {"1.2G", "23cm", "1273MHZ", 2, 1240, 1300, k23cm},
    {"2.3G", "13cm", "2_3G", 3, 2300, 2450, k13cm},
    {"3.4G", "9cm", "3_4G", 3, 3300, 3500, k9cm},
    {"5.7G", "6cm", "5_7G", 3, 5650, 5925, k6cm},
    {"10G", "3cm", "10G", 3, 10000, 10500, k3cm},
    {"24G", "1.25cm", "24G", 3, 24000, 24250, k125cm},
    {"47G", "6mm", "47G", 3, 47000, 47200, k6mm},
    {"75G", "4mm", "75G", 3, 75500, 81000, k4mm},
    {"122G", "2.5mm", "122G", 3, 119980, 123000, k25mm},
    {"134G", "2mm", "134G", 3, 134000, 149000, k2mm},
    {"241G", "1mm", "241G", 3, 241000, 250000, k1mm},
    {"LIGHT", "submm", "LIGHT", 3, 300000, 7500000, kLight},
}};

// Upper case, and "." read as the "_" the sanitizer makes of it.
char Fold(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  return c == '.' ? '_' : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Fold(a[i]) != Fold(b[i])) return false;
  }
  return true;
}

}  // namespace

std::span<const Band> Bands() { return kBands; }

const Band* BandOfLog(std::string_view field) {
  if (field.empty()) return nullptr;
  for (const Band& band : kBands) {
    if (SameName(field, band.window)) return &band;
    for (std::string_view alias : band.aliases) {
      if (SameName(field, alias)) return &band;
    }
  }
  return nullptr;
}

const Band* BandOfAdif(std::string_view name) {
  for (const Band& band : kBands) {
    if (SameName(name, band.adif)) return &band;
  }
  return nullptr;
}

const Band* BandOfFrequency(double mhz) {
  for (const Band& band : kBands) {
    if (mhz >= band.lowMhz && mhz <= band.highMhz) return &band;
  }
  return nullptr;
}

}  // namespace tovrin
