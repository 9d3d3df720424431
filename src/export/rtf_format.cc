#include "export/rtf_format.h"

#include <string_view>

#include "log/record.h"

namespace tovrin {
namespace {

constexpr std::string_view kTab = R"(\tab )";
constexpr std::string_view kRecordEnd = "\\par\r\n";
constexpr char kHexDigits[] = "0123456789abcdef";
// The longest form of one byte of a record: "\tab " for "|" ("\'hh" takes 4).
constexpr std::size_t kLongestByte = kTab.size();

void AppendLine(DocumentText& document, std::string_view text) {
  document.Append(text);
  document.Append("\r\n");
}

void AppendHead(DocumentText& document, std::string_view callSign) {
  AppendLine(document, R"({\rtf1\ansi)");
  AppendLine(document, R"({\fonttbl)");
  AppendLine(document, R"({\f0\fswiss Ariel;}})");
  AppendLine(document, R"({\colortbl;\red0\green0\blue255;)");
  AppendLine(document, R"(\red0\green127\blue0;})");
  // The callsign holds only A to Z, 0 to 9 and "_", so it needs no escaping.
  document.Append(R"(\cf1\f0{\qc\fs72 Log file of )");
  document.Append(callSign);
  document.Append(R"(\par})");
  AppendLine(document, R"(\box\brdrs\brdrw15\brdrbtw\brdrs\brdrw15)");
  AppendLine(document, R"(\tx1440\tx2480\tx3820\tx5160\tx6500\tx7500)");
  AppendLine(document, R"(\f0\fs20)");
  AppendLine(document,
             R"({\b\f0\fs24 Call\tab Grid\tab Band\tab Mode\tab Time\tab Signal\tab Number\par })");
  // Opens the group of the records.
  AppendLine(document, R"({\f0)");
}

void AppendRecord(DocumentText& document, std::string_view token, std::string_view number) {
  char* out = document.Room(token.size() * kLongestByte + kTab.size() + number.size() +
                            kRecordEnd.size() + 16);
  // Most records hold nothing to escape: their fields go over in pieces between the separators.
  if (char* end = PutPlainRecord(out, token, kTab, "\\{}", true)) {
    out = Put(end, kTab);
    out = PutPiece(out, number.data(), number.size());
    document.Used(Put(out, kRecordEnd));
    return;
  }
  // A backslash or brace in a hand-edited log would end groups or start control words, so they
  // are escaped; bytes from 0x80 up go as \'hh in the document's ANSI character set.
  for (char c : token) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == kFieldSeparator) {
      out = Put(out, kTab);
    } else if (c == '\\' || c == '{' || c == '}') {
      *out++ = '\\';
      *out++ = c;
    } else if (byte >= 0x80) {
      *out++ = '\\';
      *out++ = '\'';
      *out++ = kHexDigits[byte >> 4];
      *out++ = kHexDigits[byte & 0x0F];
    } else {
      *out++ = c;
    }
  }
  out = Put(out, kTab);
  out = Put(out, number);
  document.Used(Put(out, kRecordEnd));
}

// Closes the group of the records, then the document.
void AppendTail(DocumentText& document) { document.Append("}}\r\n"); }

}  // namespace

const DocumentForm kRtfForm = {AppendHead, AppendRecord, AppendTail};

}  // namespace tovrin
