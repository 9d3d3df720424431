#include "cli/contest_options.h"

namespace tovrin::cli {
namespace {

// As Cabrillo 3.0 lists them (its CATEGORY-BAND list spells 123G and Light so, while its QSO
// lines use 122G).
constexpr std::string_view kOperator[] = {"SINGLE-OP", "MULTI-OP", "CHECKLOG"};
constexpr std::string_view kPower[] = {"HIGH", "LOW", "QRP"};
constexpr std::string_view kStation[] = {"FIXED",         "MOBILE",          "PORTABLE",   "ROVER",
                                         "ROVER-LIMITED", "ROVER-UNLIMITED", "EXPEDITION", "HQ",
                                         "SCHOOL",        "DISTRIBUTED",     "EXPLORER"};
constexpr std::string_view kBand[] = {
    "ALL", "160M", "80M", "40M",  "20M",  "15M",  "10M",   "6M",         "4M",
    "2M",  "222",  "432", "902",  "1.2G", "2.3G", "3.4G",  "5.7G",       "10G",
    "24G", "47G",  "75G", "123G", "134G", "241G", "Light", "VHF-3-BAND", "VHF-FM-ONLY"};
constexpr std::string_view kMode[] = {"CW", "DIGI", "FM", "RTTY", "SSB", "MIXED"};

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::span<const std::string_view> CategoryOperatorValues() { return kOperator; }
std::span<const std::string_view> CategoryPowerValues() { return kPower; }
std::span<const std::string_view> CategoryStationValues() { return kStation; }
std::span<const std::string_view> CategoryBandValues() { return kBand; }
std::span<const std::string_view> CategoryModeValues() { return kMode; }

std::optional<std::string> CategoryValue(std::span<const std::string_view> values,
                                         std::string_view text) {
  for (std::string_view value : values) {
    if (value.size() != text.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < text.size() && same; ++i) same = Upper(text[i]) == Upper(value[i]);
    if (same) return std::string(value);
  }
  return std::nullopt;
}

std::optional<std::string> OperatorCall(std::string_view text) {
  constexpr std::size_t kCallColumn = 13;
  if (text.empty() || text.size() > kCallColumn) return std::nullopt;
  std::string call;
  for (char c : text) {
    c = Upper(c);
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/')) return std::nullopt;
    call.push_back(c);
  }
  return call;
}

std::optional<std::string> HeaderText(std::string_view text, std::size_t limit) {
  if (text.size() > limit) return std::nullopt;
  for (char c : text) {
    if (c < 0x20 || c > 0x7E) return std::nullopt;
  }
  return std::string(text);
}

std::string ValueList(std::span<const std::string_view> values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text.append(i + 1 == values.size() ? " or " : ", ");
    text.append(values[i]);
  }
  return text;
}

}  // namespace tovrin::cli
