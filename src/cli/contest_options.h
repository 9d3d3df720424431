#ifndef TOVRIN_CLI_CONTEST_OPTIONS_H_
#define TOVRIN_CLI_CONTEST_OPTIONS_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tovrin::cli {

// The values Cabrillo 3.0 allows for each category header.
std::span<const std::string_view> CategoryOperatorValues();
std::span<const std::string_view> CategoryPowerValues();
std::span<const std::string_view> CategoryStationValues();
std::span<const std::string_view> CategoryBandValues();
std::span<const std::string_view> CategoryModeValues();

// The value of `values` that `text` names (case does not matter), as Cabrillo spells it.
std::optional<std::string> CategoryValue(std::span<const std::string_view> values,
                                         std::string_view text);

// The operator's call to write, upper-cased: letters, digits and "/" only, at most 13
// characters (the call column of the QSO line), or nullopt.
std::optional<std::string> OperatorCall(std::string_view text);

// A header text (NAME, LOCATION, OPERATORS, EMAIL): printable ASCII of at most `limit`
// characters, so that no text can add a line of its own to the file; or nullopt.
std::optional<std::string> HeaderText(std::string_view text, std::size_t limit);

// The values joined for the help: "A, B or C".
std::string ValueList(std::span<const std::string_view> values);

}  // namespace tovrin::cli

#endif  // TOVRIN_CLI_CONTEST_OPTIONS_H_
