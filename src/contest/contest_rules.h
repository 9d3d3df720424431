#ifndef TOVRIN_CONTEST_CONTEST_RULES_H_
#define TOVRIN_CONTEST_CONTEST_RULES_H_

#include <array>
#include <span>
#include <string_view>

namespace tovrin {

// How one contest scores: QSO points by the band's point class (see Band::pointClass); the
// multipliers are the distinct grid squares worked on each band, added over the bands.
struct ContestRules {
  std::string_view name;  // the Cabrillo CONTEST value
  std::array<int, 4> points;
};

std::span<const ContestRules> Contests();
// The contest of that Cabrillo name (case does not matter), or nullptr.
const ContestRules* FindContest(std::string_view name);

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_CONTEST_RULES_H_
