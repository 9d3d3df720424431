#include "queries/lookup.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/read_problem.h"
#include "base/text_file.h"
#include "log/record.h"

namespace tovrin {
namespace {

constexpr char kLookupCaption[] = "Callsign Lookup";
constexpr std::string_view kHeaderStart = "You have worked ";
constexpr std::string_view kHeaderEnd = " on the following bands --- grids:\n";
constexpr std::string_view kRowIndent = "     ";
constexpr std::string_view kRowBetween = " --- ";
// Room of the notice text, its terminating zero included.
constexpr std::size_t kMessageRoom = 2000;

// The notice text: the header line, then one row per matching record while whole rows fit.
// When some do not, the last line says how many were left out, and the text still never
// passes its room.
class LookupText {
 public:
  explicit LookupText(std::string_view call) {
    text_.reserve(kMessageRoom);
    text_.append(kHeaderStart).append(call).append(kHeaderEnd);
  }

  [[gnu::noinline]] void AddRow(std::string_view band, std::string_view grid) {
    const std::size_t rowSize =
        kRowIndent.size() + band.size() + kRowBetween.size() + grid.size() + 1;
    if (leftOut_ > 0 || text_.size() + rowSize > kLimit) {
      ++leftOut_;
      return;
    }
    rowStarts_.push_back(text_.size());
    text_.append(kRowIndent).append(band).append(kRowBetween).append(grid).append("\n");
  }

  std::string Finish() && {
    if (leftOut_ == 0) return std::move(text_);
    // Give back whole rows until the closing line fits.
    for (;;) {
      std::string closing = LeftOutLine(leftOut_);
      if (text_.size() + closing.size() <= kLimit || rowStarts_.empty()) {
        text_.append(closing);
        return std::move(text_);
      }
      text_.resize(rowStarts_.back());
      rowStarts_.pop_back();
      ++leftOut_;
    }
  }

 private:
  static constexpr std::size_t kLimit = kMessageRoom - 1;

  static std::string LeftOutLine(std::int64_t count) {
    return std::string(kRowIndent) + "... and " + std::to_string(count) + " more not shown\n";
  }

  std::string text_;
  std::vector<std::size_t> rowStarts_;
  std::int64_t leftOut_ = 0;
};

// Whether field 0 of `token`, cut to its 9 characters, equals `call`. The sanitized call holds no
// "|", so the token must begin with it, and then either end, go on with "|", or (for a call of
// the full 9 characters) hold a longer field that the cut makes equal. Most records are for
// other calls and fail on their first byte, with no search for the separator.
bool CallMatches(std::string_view token, std::string_view call) {
  if (!BeginsWith(token, call)) return false;
  return call.size() == kFieldRoom - 1 || token.size() == call.size() ||
         token[call.size()] == kFieldSeparator;
}

}  // namespace

Notice Lookup(std::string_view callSignText, std::string_view callText) {
  const std::string callSign = SanitizedField(callSignText, kCallSignRoom);
  const std::string call = SanitizedField(callText, kFieldRoom);
  const std::string logFile = FileName(callSign, kLogExtension);

  LookupText messageText(call);
  TextReader log(logFile, LockKind::kShared);
  const CallPrefix prefix(call);
  // Read first, test second: a row for every record and none for the end of the log.
  log.ForEachToken(kQueryLineRoom, [&](std::string_view token) {
    if (prefix.MayBeginWith(token) && CallMatches(token, call)) {
      const RecordFields fields = SplitToken(token);
      messageText.AddRow(CutField(fields[kBandField]), CutField(fields[kGridField]));
    }
    return true;
  });
  if (auto problem = LogReadProblem(log, logFile)) return *problem;
  return {std::move(messageText).Finish(), kLookupCaption, NoticeKind::kPlain};
}

}  // namespace tovrin
