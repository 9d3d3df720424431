#include "contest/contest_log.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>

#include "contest/contest_files.h"
#include "contest/text16.h"
#include "log/record.h"

namespace tovrin {
namespace {

// A call as the Log command stores it: letters, digits and "_" (for "/") only, each a symbol
// from 1 to 37 here; every other byte is 0.
constexpr std::uint64_t kCallSymbols = 38;  // end, A-Z, 0-9, "_"

constexpr std::array<std::uint8_t, 256> kSymbolOf = [] {
  std::array<std::uint8_t, 256> symbols{};
  for (int c = 'A'; c <= 'Z'; ++c) symbols[c] = static_cast<std::uint8_t>(1 + (c - 'A'));
  for (int c = '0'; c <= '9'; ++c) symbols[c] = static_cast<std::uint8_t>(27 + (c - '0'));
  symbols['_'] = 37;
  return symbols;
}();

constexpr std::size_t kCallLength = kFieldRoom - 1;
// The weight of each of the call's places, 38 to the power of the places after it.
constexpr std::array<std::uint64_t, kCallLength> kPlaceWeights = [] {
  std::array<std::uint64_t, kCallLength> weights{};
  std::uint64_t weight = 1;
  for (std::size_t i = kCallLength; i-- > 0;) {
    weights[i] = weight;
    weight *= kCallSymbols;
  }
  return weights;
}();

// The (call, square) pair as one number: nine symbols of 38 take 48 bits, the square 15, and
// the key is never 0 for a call. `call` points at kTextRoom bytes, zero after its `size` bytes,
// so that the places after the call count as ends; the call is stored when each of its own
// bytes is a symbol.
struct CallKey {
  std::uint64_t key;
  bool stored;
};
CallKey KeyOf(const char* call, std::size_t size, int square) {
  std::uint64_t key = 0;
  std::size_t symbols = 0;
  for (std::size_t i = 0; i < kCallLength; ++i) {
    const std::uint64_t symbol = kSymbolOf[static_cast<unsigned char>(call[i])];
    key += symbol * kPlaceWeights[i];
    symbols += symbol != 0;
  }
  return {(key << 15) | static_cast<std::uint64_t>(square), size != 0 && symbols == size};
}

// The few band or mode texts a log spells its bands and modes with, and what the table made
// of each: the table is searched once per spelling, not per record. A text is known by its
// bytes (at most 9, zero after them) and its length, in two words.
template <typename Entry>
class NameCache {
 public:
  template <typename Lookup>
  const Entry* Find(const char* text, std::size_t size, Lookup lookup) {
    std::uint64_t low, high;
    std::memcpy(&low, text, 8);
    std::memcpy(&high, text + 8, 8);
    high |= static_cast<std::uint64_t>(size) << 56;
    const std::size_t home = static_cast<std::size_t>(
        ((low ^ (high * 0xC2B2AE3D27D4EB4Full)) * 0x9E3779B97F4A7C15ull) >> (64 - kBits));
    // A text is looked for in the few slots from its home on, so that two spellings with the
    // same home do not keep pushing each other out.
    for (std::size_t i = 0; i < kWays; ++i) {
      const Slot& slot = slots_[(home + i) % kSlots];
      if (slot.low == low && slot.high == high) return slot.entry;
    }
    Slot& slot = slots_[(home + next_++ % kWays) % kSlots];
    slot.low = low;
    slot.high = high;
    slot.entry = lookup(std::string_view(text, size));
    return slot.entry;
  }

 private:
  static constexpr int kBits = 6;
  static constexpr std::size_t kSlots = std::size_t{1} << kBits;
  static constexpr std::size_t kWays = 4;
  struct Slot {
    std::uint64_t low = 0;
    std::uint64_t high = ~std::uint64_t{0};  // a length no text has: empty
    const Entry* entry = nullptr;
  };
  std::array<Slot, kSlots> slots_{};
  std::size_t next_ = 0;
};

// Copies a field of the record into its kTextRoom buffer, cut to `room` - 1 bytes and zero
// after them. The log's reader lets a token be read well past its end, so the copy is one
// fixed-size move whatever the field's length.
std::size_t CopyField(char* to, std::string_view field, std::size_t room) {
  const std::size_t size = field.size() < room - 1 ? field.size() : room - 1;
  if (size == 0) {
    std::memset(to, 0, kTextRoom);
  } else {
    CopyCut16(to, field.data(), size);
  }
  return size;
}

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

// A record between its reading and its visit. The records wait in a short ring, so that the
// repeat check's fetch for a record is started several records before its answer is needed.
struct Waiting {
  // The log's fields by their numbers, then the texts made of them.
  enum Text : int {
    kCall = kCallField,
    kGrid = kGridField,
    kBand = kBandField,
    kMode = kModeField,
    kTime = kTimeField,
    kSignal = kSignalField,
    kCallText = kFieldCount,
    kGridText,
    kTextCount
  };
  ContestRecord record;
  bool callGood = false;
  std::uint64_t key = 0;  // the repeat key of a complete record
  alignas(16) char texts[kTextCount][kTextRoom];

  std::string_view Text(Text text, std::size_t size) const {
    return std::string_view(texts[text], size);
  }
};

constexpr std::size_t kWaiting = 16;

class ContestReading {
 public:
  explicit ContestReading(const ContestPass& pass)
      : messages_(pass.messages),
        dates_(pass.start.has_value() && pass.zone != nullptr),
        zone_(pass.zone),
        days_(pass.start.value_or(0)) {}

  // Takes in the record of `token`, and then, once the ring is full, hands on the oldest.
  void Take(std::string_view token, const std::function<void(const ContestRecord&)>& visit) {
    Waiting& waiting = ring_[taken_ % kWaiting];
    if (taken_ >= kWaiting) Finish(waiting, visit);
    Fill(waiting, token);
    ++taken_;
  }

  // Hands on the records still waiting, oldest first.
  void Drain(const std::function<void(const ContestRecord&)>& visit) {
    const std::size_t first = taken_ > kWaiting ? taken_ - kWaiting : 0;
    for (std::size_t i = first; i < taken_; ++i) Finish(ring_[i % kWaiting], visit);
  }

 private:
  void Fill(Waiting& waiting, std::string_view token);
  void Finish(Waiting& waiting, const std::function<void(const ContestRecord&)>& visit);
  void TellProblems(const Waiting& waiting);
  void PlaceInTime(ContestRecord& record);

  MessageLog* messages_;
  bool dates_;
  ZoneTime* zone_;
  DayInference days_;
  RepeatCheck repeats_;
  NameCache<Band> bandNames_;
  NameCache<Mode> modeNames_;
  std::size_t taken_ = 0;
  std::array<Waiting, kWaiting> ring_;
};

// The fields' rooms, in the order of the record.
constexpr std::array<std::size_t, kFieldCount> kRooms = {kFieldRoom, kFieldRoom, kFieldRoom,
                                                         kFieldRoom, kFieldRoom, kSignalRoom};

// Splits the token and copies its fields into their buffers in one go; returns their sizes. A
// short token (every token of an ordinary log) has its separators found at once and each field
// copied with one move; a longer one goes through SplitToken.
std::array<std::size_t, kFieldCount> CopyFields(char (&texts)[Waiting::kTextCount][kTextRoom],
                                                std::string_view token) {
  std::array<std::size_t, kFieldCount> sizes{};
  constexpr std::size_t kWindow = 48;
  if (token.empty() || token.size() > kWindow) {
    const RecordFields fields = SplitToken(token);
    for (int i = 0; i < kFieldCount; ++i) sizes[i] = CopyField(texts[i], fields[i], kRooms[i]);
    return sizes;
  }
  std::uint64_t separators = SeparatorsOf48(token.data());
  if (token.size() < kWindow) separators &= (std::uint64_t{1} << token.size()) - 1;
  std::size_t start = 0;
  for (int i = 0; i < kFieldCount; ++i) {
    // A field after the last separator ends with the token; one past it is empty.
    const std::size_t end =
        separators != 0 ? static_cast<std::size_t>(std::countr_zero(separators)) : token.size();
    separators &= separators - 1;
    const std::size_t length = end > start ? end - start : 0;
    const std::size_t size = length < kRooms[i] - 1 ? length : kRooms[i] - 1;
    CopyCut16(texts[i], token.data() + (start < token.size() ? start : 0), size);
    sizes[i] = size;
    start = end + 1;
  }
  return sizes;
}

void ContestReading::Fill(Waiting& waiting, std::string_view token) {
  ContestRecord& record = waiting.record;
  record.number = static_cast<std::int64_t>(taken_) + 1;
  char(&texts)[Waiting::kTextCount][kTextRoom] = waiting.texts;
  const std::array<std::size_t, kFieldCount> sizes = CopyFields(texts, token);
  const std::size_t callSize = sizes[kCallField], gridSize = sizes[kGridField];
  const std::size_t bandSize = sizes[kBandField], modeSize = sizes[kModeField];
  const std::size_t timeSize = sizes[kTimeField], signalSize = sizes[kSignalField];
  record.call = waiting.Text(Waiting::kCall, callSize);
  record.grid = waiting.Text(Waiting::kGrid, gridSize);
  record.band = waiting.Text(Waiting::kBand, bandSize);
  record.mode = waiting.Text(Waiting::kMode, modeSize);
  record.time = waiting.Text(Waiting::kTime, timeSize);
  record.signal = waiting.Text(Waiting::kSignal, signalSize);

  Replace16(texts[Waiting::kCallText], texts[Waiting::kCall], '_', '/');
  record.callText = waiting.Text(Waiting::kCallText, callSize);

  record.bandInfo = bandNames_.Find(texts[Waiting::kBand], bandSize, BandOfLog);
  record.modeInfo = modeNames_.Find(texts[Waiting::kMode], modeSize, ModeOfLog);
  record.gridInfo = Grid::Parse(record.grid);
  record.gridText = {};
  if (record.gridInfo) {
    // The field's letters in upper case, the subsquare's in lower case; the digits as they are.
    char* gridText = texts[Waiting::kGridText];
    std::memcpy(gridText, texts[Waiting::kGrid], kTextRoom);
    for (std::size_t i = 0; i < 2; ++i) gridText[i] = static_cast<char>(gridText[i] & ~0x20);
    for (std::size_t i = 4; i < gridSize; ++i) gridText[i] = static_cast<char>(gridText[i] | 0x20);
    record.gridText = waiting.Text(Waiting::kGridText, gridSize);
  }
  record.seconds = ParseLogTime(record.time);
  const CallKey call =
      KeyOf(texts[Waiting::kCall], callSize, record.gridInfo ? record.gridInfo->Square() : 0);
  waiting.callGood = call.stored;
  record.complete =
      call.stored && record.bandInfo && record.modeInfo && record.gridInfo && record.seconds;
  record.repeat = false;
  waiting.key = call.key;
  if (record.complete) repeats_.Prefetch(call.key, *record.bandInfo);
}

void ContestReading::TellProblems(const Waiting& waiting) {
  const ContestRecord& record = waiting.record;
  const std::int64_t number = record.number;
  if (record.call.empty())
    Problem(messages_, number, "no call");
  else if (!waiting.callGood)
    Problem(messages_, number, "bad call " + Quoted(record.call));
  if (record.band.empty())
    Problem(messages_, number, "no band");
  else if (!record.bandInfo)
    Problem(messages_, number, "unknown band " + Quoted(record.band));
  if (record.mode.empty())
    Problem(messages_, number, "no mode");
  else if (!record.modeInfo)
    Problem(messages_, number, "unknown mode " + Quoted(record.mode));
  if (record.grid.empty()) {
    Problem(messages_, number, "no grid: the contact is incomplete");
  } else if (!record.gridInfo) {
    Problem(messages_, number, "bad grid " + Quoted(record.grid) + ": the contact is incomplete");
  }
  if (!record.seconds) Problem(messages_, number, "bad time " + Quoted(record.time));
}

void ContestReading::PlaceInTime(ContestRecord& record) {
  const std::int64_t number = record.number;
  if (!record.seconds) {
    record.day = days_.day();  // a record without a valid time takes no part in the inference
    record.utc = 0;
    return;
  }
  const DayInference::Step step = days_.Next(*record.seconds);
  record.day = step.day;
  if (step.newDay && messages_ != nullptr) {
    messages_->Record(number, std::string(record.time) + " is more than 15 minutes before " +
                                  LogTime(step.previousSeconds) +
                                  " of the record before: taken as the next day, " +
                                  IsoDate(step.day));
  }
  const ZoneTime::Utc utc = zone_->ToUtc(record.day, *record.seconds);
  record.utc = utc.seconds;
  if (utc.kind != ZoneTime::Kind::kNormal && messages_ != nullptr) {
    const std::string when = std::string(record.time) + " on " + IsoDate(record.day);
    messages_->Record(number, utc.kind == ZoneTime::Kind::kSkipped
                                  ? when + " does not exist in " + zone_->Name() +
                                        " (the clocks went forward): taken as " +
                                        UtcClock(utc.seconds) + " UTC"
                                  : when + " happens twice in " + zone_->Name() +
                                        " (the clocks went back): taken as the first, " +
                                        UtcClock(utc.seconds) + " UTC");
  }
}

void ContestReading::Finish(Waiting& waiting,
                            const std::function<void(const ContestRecord&)>& visit) {
  ContestRecord& record = waiting.record;
  if (messages_ != nullptr && !record.complete) TellProblems(waiting);
  if (record.complete) record.repeat = repeats_.Seen(waiting.key, *record.bandInfo);
  if (record.repeat && messages_ != nullptr) {
    Problem(messages_, record.number,
            "repeats an earlier contact with " + std::string(record.callText) + " from " +
                std::string(record.gridText.substr(0, 4)) + " on " +
                std::string(record.bandInfo->cabrillo) + ": it scores nothing");
  }
  if (dates_) PlaceInTime(record);
  visit(record);
}

}  // namespace

std::string CallText(std::string_view call) {
  std::string text(call);
  for (char& c : text) {
    if (c == '_') c = '/';
  }
  return text;
}

void ReadContestLog(TextReader& log, const ContestPass& pass,
                    const std::function<void(const ContestRecord&)>& visit) {
  // Some 8 KB of waiting records and caches: on the heap, away from the callers' stacks.
  auto reading = std::make_unique<ContestReading>(pass);
  log.ForEachToken(kLineRoom, [&](std::string_view token) {
    reading->Take(token, visit);
    return true;
  });
  reading->Drain(visit);
}

}  // namespace tovrin
