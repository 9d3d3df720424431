#ifndef TOVRIN_CONTEST_MODE_TABLE_H_
#define TOVRIN_CONTEST_MODE_TABLE_H_

#include <span>
#include <string_view>

namespace tovrin {

// One mode under each of its names: the Cabrillo 3.0 QSO mode (CW, PH, FM, RY, DG), the ADIF
// 3.1.4 MODE and SUBMODE, the name the window's mode list gives it (or what the Log command would
// store when it is typed), and the spellings a log may hold.
struct Mode {
  std::string_view cabrillo;
  std::string_view adif;
  std::string_view adifSubmode;  // empty when the ADIF mode is a mode of its own
  std::string_view window;
  std::span<const std::string_view> aliases;
};

std::span<const Mode> Modes();

// The mode a log's mode field names (case does not matter), or nullptr.
const Mode* ModeOfLog(std::string_view field);
// The mode of an ADIF MODE and SUBMODE (case does not matter), or nullptr. A SUBMODE the table
// does not know falls back to its MODE.
const Mode* ModeOfAdif(std::string_view name, std::string_view submode);

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_MODE_TABLE_H_
