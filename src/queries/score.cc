#include "queries/score.h"

#include <array>
#include <optional>
#include <string>

#include "log/record.h"
#include "log/text_file.h"
#include "queries/category_file.h"
#include "queries/distinct_values.h"
#include "queries/log_problem.h"

namespace tovrin {
namespace {

constexpr char kScoreCaption[] = "Score Info";
constexpr char kCategoryError[] = "Unable to write %s. The score was not tabulated.";

// The three tabulations, in the order in which the Score command runs them.
struct Category {
  std::string_view extension;
  int field;
};
constexpr std::array<Category, 3> kCategories = {{
    {kBandExtension, kBandField},
    {kGridExtension, kGridField},
    {kCallExtension, kCallField},
}};

bool IsRecordField(int field) { return field >= 0 && field < kFieldCount; }

// Gives `values` to a freshly emptied category file and counts them back from it.
std::optional<std::int64_t> CountThroughFile(const std::string& catFile,
                                             const DistinctValues& values) {
  CategoryFile file(catFile);
  for (std::size_t i = 0; i < values.size(); ++i) file.Add(values[i]);
  return file.CountBackAndDelete();
}

// After a failure no category file of the operator may stay behind, a stale one included.
void RemoveCategoryFiles(std::string_view callSign) {
  for (const Category& category : kCategories) {
    RemoveFile(FileName(callSign, category.extension));
  }
}

}  // namespace

std::int64_t TabulateScoreInfo(std::string_view tabCallSign, std::string_view tabCategory,
                               int field) {
  CategoryFile catFile(FileName(tabCallSign, tabCategory));
  const std::string logFile = FileName(tabCallSign, kLogExtension);
  TextReader log(logFile);
  DistinctValues seen;
  char line[kQueryLineRoom];
  while (auto token = log.ReadToken(line)) {
    if (IsRecordField(field) && seen.Insert(SplitFields(*token)[field])) {
      catFile.Add(seen[seen.size() - 1]);
    }
  }
  if (LogReadProblem(log, logFile)) return -1;
  return catFile.CountBackAndDelete().value_or(-1);
}

Notice Score(std::string_view callSignText) {
  std::string callSign = CutToRoom(callSignText, kCallSignRoom);
  LegalString(callSign);
  const std::string logFile = FileName(callSign, kLogExtension);

  // One pass over the log gives the contacts and all three sets of values; each category file
  // then runs its course in turn, so at most one exists at any time.
  std::int64_t contacts = 0;
  std::array<DistinctValues, kCategories.size()> values;
  {
    TextReader log(logFile);
    char line[kQueryLineRoom];
    while (auto token = log.ReadToken(line)) {
      ++contacts;
      const RecordFields fields = SplitFields(*token);
      for (std::size_t i = 0; i < kCategories.size(); ++i) {
        values[i].Insert(fields[kCategories[i].field]);
      }
    }
    if (auto problem = LogReadProblem(log, logFile)) {
      RemoveCategoryFiles(callSign);
      return *problem;
    }
  }

  std::array<std::int64_t, kCategories.size()> counts{};
  for (std::size_t i = 0; i < kCategories.size(); ++i) {
    const std::string catFile = FileName(callSign, kCategories[i].extension);
    std::optional<std::int64_t> total = CountThroughFile(catFile, values[i]);
    if (!total) {
      RemoveCategoryFiles(callSign);
      return QueryError(kCategoryError, catFile);
    }
    counts[i] = *total;
  }
  const std::int64_t bandCount = counts[0];
  const std::int64_t gridCount = counts[1];
  const std::int64_t callCount = counts[2];

  std::string messageText = "You have:\n     Contacts: " + std::to_string(contacts) +
                            "\n     Calls: " + std::to_string(callCount) +
                            "\n     Grids: " + std::to_string(gridCount) +
                            "\n     Bands: " + std::to_string(bandCount);
  return {messageText, kScoreCaption, NoticeKind::kInformation};
}

}  // namespace tovrin
