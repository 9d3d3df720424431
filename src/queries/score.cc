#include "queries/score.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "base/file_errors.h"
#include "base/read_problem.h"
#include "base/text_file.h"
#include "log/record.h"
#include "queries/category_file.h"
#include "queries/distinct_values.h"
#include "queries/field_tally.h"

namespace tovrin {
namespace {

constexpr char kScoreCaption[] = "Score Info";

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

// Gives `values` to the category file and counts them back from it; the file is deleted.
std::optional<std::int64_t> CountThroughFile(CategoryFile& file, const DistinctValues& values) {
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
  TextReader log(logFile, LockKind::kShared);
  DistinctValues values;
  TallyFields(log, std::span(&field, 1), std::span(&values, 1));
  if (LogReadProblem(log, logFile)) return -1;
  return CountThroughFile(catFile, values).value_or(-1);
}

Notice Score(std::string_view callSignText) {
  const std::string callSign = SanitizedField(callSignText, kCallSignRoom);
  const std::string logFile = FileName(callSign, kLogExtension);

  // The band file is created, empty, as its tabulation starts. One pass over the log then gives
  // the contacts and all three sets of values, and each category file in turn is filled,
  // counted back and deleted, so at most one exists at any time.
  auto catFile = std::make_unique<CategoryFile>(FileName(callSign, kCategories[0].extension));
  std::array<int, kCategories.size()> fields;
  for (std::size_t i = 0; i < kCategories.size(); ++i) fields[i] = kCategories[i].field;
  std::array<DistinctValues, kCategories.size()> values;
  TextReader log(logFile, LockKind::kShared);
  const std::int64_t contacts = TallyFields(log, fields, values);
  if (auto problem = LogReadProblem(log, logFile)) {
    catFile.reset();
    RemoveCategoryFiles(callSign);
    return *problem;
  }
  log.Close();

  std::array<std::int64_t, kCategories.size()> counts{};
  for (std::size_t i = 0; i < kCategories.size(); ++i) {
    if (i > 0) {
      catFile = std::make_unique<CategoryFile>(FileName(callSign, kCategories[i].extension));
    }
    std::optional<std::int64_t> total = CountThroughFile(*catFile, values[i]);
    if (!total) {
      const std::string failed = catFile->name();
      catFile.reset();
      RemoveCategoryFiles(callSign);
      return FileError(kCategoryFailedText, failed);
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
