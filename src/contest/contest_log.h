#ifndef TOVRIN_CONTEST_CONTEST_LOG_H_
#define TOVRIN_CONTEST_CONTEST_LOG_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/text_file.h"
#include "contest/band_table.h"
#include "contest/contest_dates.h"
#include "contest/grid.h"
#include "contest/key_set.h"
#include "contest/message_log.h"
#include "contest/mode_table.h"
#include "contest/time_zone.h"

namespace tovrin {

// Room of each text of a ContestRecord: every text lies at the start of a buffer of this many
// bytes, zero after the text, so that a writer may copy one in a single fixed-size move.
inline constexpr std::size_t kTextRoom = 16;

// One record of the log as the contest files see it, with what the tables make of its texts.
struct ContestRecord {
  std::int64_t number = 0;  // 1 for the first token of the log
  // The texts as the log holds them, each cut to its field's room.
  std::string_view call, grid, band, mode, time, signal;
  std::string_view callText;  // the call to write: "_" read as "/"
  // With gridInfo, the grid as the files write it ("FN31pr"); empty otherwise.
  std::string_view gridText;
  const Band* bandInfo = nullptr;
  const Mode* modeInfo = nullptr;
  std::optional<Grid> gridInfo;
  std::optional<int> seconds;  // local time of day
  // A contact that can score: a call, a known band and mode, a valid grid and time. An
  // incomplete one scores nothing and is left out of the contest files' counted contacts.
  bool complete = false;
  // A complete contact with a station already worked on this band from this grid square.
  bool repeat = false;
  // With dates: the local day and the UTC instant (when the time is valid).
  DayNumber day = 0;
  std::int64_t utc = 0;
};

// What a pass over the log works out besides the records' own texts.
struct ContestPass {
  // With a start date and a zone, each record gets its day and UTC; day changes and doubtful
  // local times are told in `messages`.
  std::optional<DayNumber> start;
  ZoneTime* zone = nullptr;
  // Problems (and, with dates, day changes) are told here by record number when set.
  MessageLog* messages = nullptr;
};

// The repeat rule of the contests: a station counts once per band from a given grid square.
// One set per band of (call, square) pairs packed into 63 bits.
class RepeatCheck {
 public:
  // True when the contact was seen before; records it otherwise.
  bool Seen(std::uint64_t key, const Band& band) {
    return !perBand_[static_cast<std::size_t>(BandIndex(band))].Insert(key);
  }
  // Starts fetching what Seen will look at for `key`: done a few records ahead of Seen, the
  // fetch from a table far larger than the cache has arrived by the time Seen needs it.
  void Prefetch(std::uint64_t key, const Band& band) const {
    perBand_[static_cast<std::size_t>(BandIndex(band))].Prefetch(key);
  }

 private:
  std::array<KeySet, 17> perBand_;
};

// Reads every token of `log` (opened by the caller, with its shared lock), from its first byte,
// and hands each record to `visit`, in the log's order. The record and its texts live until
// `visit` returns. After the pass, LogReadProblem(log, name) tells whether all of it was read.
void ReadContestLog(TextReader& log, const ContestPass& pass,
                    const std::function<void(const ContestRecord&)>& visit);

// The name of a call for the operator: "K8GP/R".
std::string CallText(std::string_view call);

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_CONTEST_LOG_H_
