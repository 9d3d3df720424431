#include "contest/contest_log.h"

#include <algorithm>

#include "contest/contest_files.h"
#include "log/record.h"

namespace tovrin {
namespace {

// A call as the Log command stores it: letters, digits and "_" (for "/") only.
constexpr int kCallSymbols = 38;  // end, A-Z, 0-9, "_"

int CallSymbol(char c) {
  if (c >= 'A' && c <= 'Z') return 1 + (c - 'A');
  if (c >= '0' && c <= '9') return 27 + (c - '0');
  if (c == '_') return 37;
  return -1;
}

bool CallIsStored(std::string_view call) {
  for (char c : call) {
    if (CallSymbol(c) < 0) return false;
  }
  return true;
}

// The last few band or mode texts met and what the table made of them: a log spells its bands
// and modes in a handful of ways, so the table is searched once per spelling, not per record.
template <typename Entry>
class RecentNames {
 public:
  template <typename Lookup>
  const Entry* Find(std::string_view text, Lookup lookup) {
    for (std::size_t i = 0; i < used_; ++i) {
      if (names_[i] == text) return entries_[i];
    }
    const Entry* entry = lookup(text);
    names_[next_].assign(text);
    entries_[next_] = entry;
    next_ = (next_ + 1) % kSize;
    used_ = std::min(used_ + 1, kSize);
    return entry;
  }

 private:
  static constexpr std::size_t kSize = 8;
  std::array<std::string, kSize> names_;
  std::array<const Entry*, kSize> entries_{};
  std::size_t used_ = 0, next_ = 0;
};

// A text of the log in a message: a control byte of a hand-edited log must not reach the
// operator's terminal, where it could move the cursor or change the colours.
std::string Quoted(std::string_view text) {
  std::string quoted = PrintableAscii(text);
  quoted.insert(quoted.begin(), '"');
  quoted.push_back('"');
  return quoted;
}

void Problem(MessageLog* messages, std::int64_t number, const std::string& text) {
  if (messages == nullptr) return;
  messages->Record(number, text);
  messages->CountProblem();
}

std::string UtcClock(std::int64_t utc) {
  const std::int64_t seconds = ((utc % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60));
  return text;
}

}  // namespace

std::string CallText(std::string_view call) {
  std::string text(call);
  for (char& c : text) {
    if (c == '_') c = '/';
  }
  return text;
}

std::uint64_t RepeatCheck::Key(std::string_view call, const Grid& grid) {
  // Nine symbols of 38 take 48 bits, the square 15: the key is never 0 for a call.
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < kFieldRoom - 1; ++i) {
    const int symbol = i < call.size() ? CallSymbol(call[i]) : 0;
    key = key * kCallSymbols + static_cast<unsigned>(symbol < 0 ? 0 : symbol);
  }
  return (key << 15) | static_cast<std::uint64_t>(grid.Square());
}

bool RepeatCheck::Seen(std::string_view call, const Grid& grid, const Band& band) {
  return !perBand_[static_cast<std::size_t>(BandIndex(band))].Insert(Key(call, grid));
}

void RepeatCheck::Prefetch(std::string_view call, const Grid& grid, const Band& band) const {
  perBand_[static_cast<std::size_t>(BandIndex(band))].Prefetch(Key(call, grid));
}

void ReadContestLog(TextReader& log, const ContestPass& pass,
                    const std::function<void(const ContestRecord&)>& visit) {
  MessageLog* messages = pass.messages;
  const bool dates = pass.start.has_value() && pass.zone != nullptr;
  DayInference days(pass.start.value_or(0));
  RepeatCheck repeats;
  RecentNames<Band> bandNames;
  RecentNames<Mode> modeNames;
  ContestRecord record;
  log.ForEachToken(kLineRoom, [&](std::string_view token) {
    const RecordFields fields = SplitToken(token);
    record.number++;
    record.call = CutField(fields[kCallField]);
    record.grid = CutField(fields[kGridField]);
    record.band = CutField(fields[kBandField]);
    record.mode = CutField(fields[kModeField]);
    record.time = CutField(fields[kTimeField]);
    record.signal = CutField(fields[kSignalField], kSignalRoom);
    record.callText.assign(record.call);
    std::replace(record.callText.begin(), record.callText.end(), '_', '/');
    record.bandInfo = bandNames.Find(record.band, BandOfLog);
    record.gridInfo = Grid::Parse(record.grid);
    if (record.bandInfo && record.gridInfo) {
      repeats.Prefetch(record.call, *record.gridInfo, *record.bandInfo);
    }
    record.modeInfo = modeNames.Find(record.mode, ModeOfLog);
    record.seconds = ParseLogTime(record.time);
    record.repeat = false;
    const bool callGood = !record.call.empty() && CallIsStored(record.call);
    record.complete =
        callGood && record.bandInfo && record.modeInfo && record.gridInfo && record.seconds;

    const std::int64_t number = record.number;
    if (messages != nullptr) {
      if (record.call.empty())
        Problem(messages, number, "no call");
      else if (!callGood)
        Problem(messages, number, "bad call " + Quoted(record.call));
      if (record.band.empty())
        Problem(messages, number, "no band");
      else if (!record.bandInfo)
        Problem(messages, number, "unknown band " + Quoted(record.band));
      if (record.mode.empty())
        Problem(messages, number, "no mode");
      else if (!record.modeInfo)
        Problem(messages, number, "unknown mode " + Quoted(record.mode));
      if (record.grid.empty()) {
        Problem(messages, number, "no grid: the contact is incomplete");
      } else if (!record.gridInfo) {
        Problem(messages, number,
                "bad grid " + Quoted(record.grid) + ": the contact is incomplete");
      }
      if (!record.seconds) Problem(messages, number, "bad time " + Quoted(record.time));
    }
    if (record.complete) {
      record.repeat = repeats.Seen(record.call, *record.gridInfo, *record.bandInfo);
    }
    if (record.repeat && messages != nullptr) {
      Problem(messages, number,
              "repeats an earlier contact with " + record.callText + " from " +
                  record.gridInfo->Text().substr(0, 4) + " on " +
                  std::string(record.bandInfo->cabrillo) + ": it scores nothing");
    }

    if (dates && record.seconds) {
      const DayInference::Step step = days.Next(*record.seconds);
      record.day = step.day;
      if (step.newDay && messages != nullptr) {
        messages->Record(number, std::string(record.time) + " is more than 15 minutes before " +
                                     LogTime(step.previousSeconds) +
                                     " of the record before: taken as the next day, " +
                                     IsoDate(step.day));
      }
      const ZoneTime::Utc utc = pass.zone->ToUtc(record.day, *record.seconds);
      record.utc = utc.seconds;
      if (utc.kind != ZoneTime::Kind::kNormal && messages != nullptr) {
        const std::string when = std::string(record.time) + " on " + IsoDate(record.day);
        messages->Record(number, utc.kind == ZoneTime::Kind::kSkipped
                                     ? when + " does not exist in " + pass.zone->Name() +
                                           " (the clocks went forward): taken as " +
                                           UtcClock(utc.seconds) + " UTC"
                                     : when + " happens twice in " + pass.zone->Name() +
                                           " (the clocks went back): taken as the first, " +
                                           UtcClock(utc.seconds) + " UTC");
      }
    } else if (dates) {
      record.day = days.day();  // a record without a valid time takes no part in the inference
    }
    visit(record);
    return true;
  });
}

}  // namespace tovrin
