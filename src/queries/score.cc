#include "queries/score.h"

namespace tovrin {

Notice Score(std::string_view) { return {"", "Score Info", NoticeKind::kInformation}; }

std::int64_t TabulateScoreInfo(std::string_view, std::string_view, int) { return 0; }

}  // namespace tovrin
