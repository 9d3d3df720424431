#include "export/html_format.h"

#include <array>
#include <string_view>

#include "log/record.h"

namespace tovrin {
namespace {

constexpr std::string_view kCellBreak = "</td><td>";
constexpr std::string_view kRowStart = "<tr><td>";
constexpr std::string_view kRowEnd = "<br></td></tr>\r\n";

// What each byte of a record becomes: "|" starts the next cell, and the four characters with
// a meaning in HTML are escaped, so that a hand-edited log or a signal such as "<b>" can
// neither change the table nor put markup into a page the operator publishes. Every other byte
// stands for itself (empty here).
constexpr std::array<std::string_view, 256> MakeReplacements() {
  std::array<std::string_view, 256> replacements{};
  replacements[static_cast<unsigned char>(kFieldSeparator)] = kCellBreak;
  replacements['&'] = "&amp;";
  replacements['<'] = "&lt;";
  replacements['>'] = "&gt;";
  replacements['"'] = "&quot;";
  return replacements;
}
constexpr std::array<std::string_view, 256> kReplacements = MakeReplacements();
constexpr std::size_t kLongestReplacement = kCellBreak.size();

void AppendHead(DocumentText& document, std::string_view callSign) {
  // The callsign holds only A to Z, 0 to 9 and "_", so it needs no escaping.
  document.Append("<title>Log file of ");
  document.Append(callSign);
  document.Append("</title>\r\n");
  document.Append("<center>\r\n<table border=1>\r\n");
  document.Append("<tr><td colspan=7 align=center><h1>Log file of ");
  document.Append(callSign);
  document.Append("</h1></td></tr>\r\n");
  document.Append(
      "<tr><th>Call</th><th>Grid</th><th>Band</th><th>Mode</th><th>Time</th><th>Signal</th>"
      "<th>Number</th></tr>\r\n");
}

void AppendRecord(DocumentText& document, std::string_view token, std::string_view number) {
  char* out = document.Room(kRowStart.size() + token.size() * kLongestReplacement +
                            kCellBreak.size() + number.size() + kRowEnd.size() + 16);
  out = Put(out, kRowStart);
  // Most records hold nothing to escape: their fields go over in pieces between the separators.
  if (char* end = PutPlainRecord(out, token, kCellBreak, "&<>\"", false)) {
    out = Put(end, kCellBreak);
    out = PutPiece(out, number.data(), number.size());
    document.Used(Put(out, kRowEnd));
    return;
  }
  for (char c : token) {
    const std::string_view replacement = kReplacements[static_cast<unsigned char>(c)];
    if (replacement.empty()) {
      *out++ = c;
    } else {
      out = Put(out, replacement);
    }
  }
  out = Put(out, kCellBreak);
  out = Put(out, number);
  document.Used(Put(out, kRowEnd));
}

void AppendTail(DocumentText& document) { document.Append("</table>\r\n</center>\r\n"); }

}  // namespace

const DocumentForm kHtmlForm = {AppendHead, AppendRecord, AppendTail};

}  // namespace tovrin
