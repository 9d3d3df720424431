#ifndef TOVRIN_LOG_RECORD_H_
#define TOVRIN_LOG_RECORD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tovrin {

// Room, in bytes with the terminating zero, of the texts read from the window's controls.
inline constexpr std::size_t kCallSignRoom = 10;  // operator callsign: 9 characters
inline constexpr std::size_t kFieldRoom = 10;     // call, grid, band, mode: 9 characters
inline constexpr std::size_t kSignalRoom = 4;     // signal report: 3 characters
inline constexpr std::size_t kTimeRoom = 9;       // "HH:MM:SS"
// Room of the token buffer of the commands that read whole records (Log, the exports) and of
// those that read only the first fields (Lookup, Score).
inline constexpr std::size_t kLineRoom = 200;
inline constexpr std::size_t kQueryLineRoom = 100;

// The operator's files: callsign followed by one of these.
inline constexpr std::string_view kLogExtension = ".LOG";
inline constexpr std::string_view kTextExtension = ".TXT";
inline constexpr std::string_view kHtmlExtension = ".HTM";
inline constexpr std::string_view kRtfExtension = ".RTF";
inline constexpr std::string_view kBandExtension = ".BND";
inline constexpr std::string_view kGridExtension = ".GRD";
inline constexpr std::string_view kCallExtension = ".CLL";

// Field numbers of a contact record: call|grid|band|mode|time|signal.
enum FieldNumber : int {
  kCallField = 0,
  kGridField = 1,
  kBandField = 2,
  kModeField = 3,
  kTimeField = 4,
  kSignalField = 5,
};
inline constexpr int kFieldCount = 6;
inline constexpr char kFieldSeparator = '|';

// Upper-cases a to z and turns every byte that is not an ASCII letter or digit into "_", in
// place. No locale: accented letters become "_" like any byte from 0x80 up. Length never changes.
void LegalString(std::string& text);

// Turns each byte of a signal report that would change how its record reads back (the six
// whitespace bytes, 0x1A and "|") into "_", in place. The signal is stored otherwise as typed.
void LegalSignal(std::string& signal);

// What reading a control with `room` bytes gives: its first room - 1 bytes.
std::string CutToRoom(std::string_view text, std::size_t room);

// The callsign followed by the extension, e.g. "Q1ABC.LOG"; no directory part.
std::string FileName(std::string_view callSign, std::string_view extension);

// The six fields of one token, each as it stands in the token (not cut). Characters after the
// sixth "|" are dropped; a token with fewer separators leaves the later fields empty.
using RecordFields = std::array<std::string_view, kFieldCount>;
RecordFields SplitFields(std::string_view token);

// A field as a command's field buffer of `room` bytes keeps it: its first room - 1 bytes.
inline std::string_view CutField(std::string_view field, std::size_t room = kFieldRoom) {
  return field.substr(0, room - 1);
}

// The number of tokens in the operator's log (the callsign already sanitized); 0 when the log
// is missing or cannot be read.
std::int64_t CountContacts(std::string_view callSign);

}  // namespace tovrin

#endif  // TOVRIN_LOG_RECORD_H_
