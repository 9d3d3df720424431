#include "contest/contest_rules.h"

namespace tovrin {
namespace {

// The ARRL VHF contests: June and September 1 point on 50 and 144 MHz, 2 on 222 and 432, 3 on 902
// and 1296, 4 from 2.3 GHz up; January 1, 2, 4 and 8.
constexpr std::array<ContestRules, 3> kContests = {{
    {"ARRL-VHF-JAN", {1, 2, 4, 8}},
    {"ARRL-VHF-JUN", {1, 2, 3, 4}},
    {"ARRL-VHF-SEP", {1, 2, 3, 4}},
}};

}  // namespace

std::span<const ContestRules> Contests() { return kContests; }

const ContestRules* FindContest(std::string_view name) {
  for (const ContestRules& contest : kContests) {
    if (contest.name.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) {
      char c = name[i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      same = c == contest.name[i];
    }
    if (same) return &contest;
  }
  return nullptr;
}

}  // namespace tovrin
