#include "contest/contest_score.h"

#include "base/read_problem.h"
#include "log/record.h"

namespace tovrin {
namespace {

std::string Count(std::int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

void ScoreSheet::Add(const ContestRecord& record) {
  if (!record.complete || record.repeat) return;
  BandScore& band = bands_[static_cast<std::size_t>(BandIndex(*record.bandInfo))];
  ++band.qsos;
  if (band.squares.empty()) band.squares.assign(Grid::kSquareCount, false);
  const auto square = static_cast<std::size_t>(record.gridInfo->Square());
  if (!band.squares[square]) {
    band.squares[square] = true;
    ++band.multipliers;
  }
  if (myGrid_) {
    const long km = distances_->Km(*record.gridInfo);
    if (km > band.longestKm) {
      band.longestKm = km;
      band.bearing = BearingDegrees(*myGrid_, *record.gridInfo);
      band.longestCall.assign(record.callText);
      band.longestGrid = record.gridInfo->Text();
    }
  }
}

std::int64_t ScoreSheet::Qsos() const {
  std::int64_t total = 0;
  for (const BandScore& band : bands_) total += band.qsos;
  return total;
}

std::int64_t ScoreSheet::Points() const {
  std::int64_t total = 0;
  for (std::size_t i = 0; i < bands_.size(); ++i) {
    total += bands_[i].qsos * rules_.points[static_cast<std::size_t>(Bands()[i].pointClass)];
  }
  return total;
}

std::int64_t ScoreSheet::Multipliers() const {
  std::int64_t total = 0;
  for (const BandScore& band : bands_) total += band.multipliers;
  return total;
}

std::string ScoreSheet::BandLines() const {
  std::string text;
  for (std::size_t i = 0; i < bands_.size(); ++i) {
    const BandScore& band = bands_[i];
    if (band.qsos == 0) continue;
    const int each = rules_.points[static_cast<std::size_t>(Bands()[i].pointClass)];
    text.append(Bands()[i].cabrillo)
        .append(": ")
        .append(Count(band.qsos, "QSO", "QSOs"))
        .append(", ")
        .append(Count(band.qsos * each, "point", "points"))
        .append(", ")
        .append(Count(band.multipliers, "multiplier", "multipliers"));
    if (myGrid_) {
      text.append(", longest ")
          .append(std::to_string(band.longestKm))
          .append(" km to ")
          .append(band.longestCall)
          .append(" in ")
          .append(band.longestGrid)
          .append(" at ")
          .append(std::to_string(band.bearing))
          .append(" degrees");
    }
    text.append("\n");
  }
  text.append("Total: ")
      .append(Count(Qsos(), "QSO", "QSOs"))
      .append(", ")
      .append(Count(Points(), "point", "points"))
      .append(", ")
      .append(Count(Multipliers(), "multiplier", "multipliers"))
      .append("\n");
  return text;
}

ContestOutcome ScoreContest(std::string_view callSignText, const ContestRules& rules,
                            std::optional<Grid> myGrid, MessageLog& messages) {
  ContestOutcome outcome;
  const std::string callSign = SanitizedField(callSignText, kCallSignRoom);
  const std::string logFile = FileName(callSign, kLogExtension);
  TextReader log(logFile, LockKind::kShared);
  ScoreSheet score(rules, myGrid);
  ContestPass pass;
  pass.messages = &messages;
  ReadContestLog(log, pass, [&](const ContestRecord& record) { score.Add(record); });
  if (auto problem = LogReadProblem(log, logFile)) {
    outcome.failure = problem;
    return outcome;
  }
  outcome.report = score.BandLines();
  outcome.closing = ClaimedScoreLine(score.ClaimedScore());
  outcome.problems = messages.problems();
  return outcome;
}

std::string ClaimedScoreLine(std::int64_t score) {
  return "Claimed score: " + std::to_string(score) + "\n";
}

}  // namespace tovrin
