#ifndef TOVRIN_CONTEST_CONTEST_SCORE_H_
#define TOVRIN_CONTEST_CONTEST_SCORE_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "contest/contest_log.h"
#include "contest/contest_outcome.h"
#include "contest/contest_rules.h"
#include "contest/grid.h"
#include "contest/message_log.h"

namespace tovrin {

// The score of one contest, added up record by record: QSO points per band, multipliers = the
// distinct grid squares per band, score = QSO points times multipliers. Repeats and incomplete
// contacts score nothing. Memory: a bit per possible square of each band worked.
class ScoreSheet {
 public:
  ScoreSheet(const ContestRules& rules, std::optional<Grid> myGrid)
      : rules_(rules), myGrid_(myGrid) {
    if (myGrid) distances_.emplace(*myGrid);
  }

  void Add(const ContestRecord& record);

  std::int64_t Qsos() const;
  std::int64_t Points() const;
  std::int64_t Multipliers() const;
  std::int64_t ClaimedScore() const { return Points() * Multipliers(); }

  // One line per band worked, lowest first ("144: 12 QSOs, 12 points, 5 multipliers" and, with
  // the operator's grid, the longest contact), then the totals.
  std::string BandLines() const;

 private:
  struct BandScore {
    std::int64_t qsos = 0;
    std::int64_t multipliers = 0;
    std::vector<bool> squares;
    long longestKm = -1;
    int bearing = 0;
    std::string longestCall;
    std::string longestGrid;
  };

  const ContestRules& rules_;
  std::optional<Grid> myGrid_;
  std::optional<DistancesFrom> distances_;
  std::array<BandScore, 17> bands_;
};

// The contest-score command: the band lines as the report, the problems in `messages` (which
// holds them until the report is out), the claimed score as the closing line.
ContestOutcome ScoreContest(std::string_view callSign, const ContestRules& rules,
                            std::optional<Grid> myGrid, MessageLog& messages);

// The line that ends every score: "Claimed score: N".
std::string ClaimedScoreLine(std::int64_t score);

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_CONTEST_SCORE_H_
