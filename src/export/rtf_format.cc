#include "export/rtf_format.h"

#include <string>
#include <string_view>

#include "log/record.h"

namespace tovrin {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendHead(std::string& document, std::string_view callSign) {
  document.append(R"({\rtf1\ansi)" "\n");
  document.append(R"({\fonttbl)" "\n");
  document.append(R"({\f0\fswiss Ariel;}})" "\n");
  document.append(R"({\colortbl;\red0\green0\blue255;)" "\n");
  document.append(R"(\red0\green127\blue0;})" "\n");
  // The callsign holds only A to Z, 0 to 9 and "_", so it needs no escaping.
  document.append(R"(\cf1\f0{\qc\fs72 Log file of )").append(callSign).append(R"(\par})");
  document.append(R"(\box\brdrs\brdrw15\brdrbtw\brdrs\brdrw15)" "\n");
  document.append(R"(\tx1440\tx2480\tx3820\tx5160\tx6500\tx7500)" "\n");
  document.append(R"(\f0\fs20)" "\n");
  document.append(
      R"({\b\f0\fs24 Call\tab Grid\tab Band\tab Mode\tab Time\tab Signal\tab Number\par })"
      "\n");
  document.append(R"({\f0)" "\n");
}

void AppendRecord(std::string& document, std::string_view token, std::int64_t number) {
  // A backslash or brace in a hand-edited log would end groups or start control words, so they
  // are escaped; bytes from 0x80 up go as \'hh in the document's ANSI character set.
  for (char c : token) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == kFieldSeparator) {
      document.append(R"(\tab )");
    } else if (c == '\\' || c == '{' || c == '}') {
      document.push_back('\\');
      document.push_back(c);
    } else if (byte >= 0x80) {
      document.append(R"(\')");
      document.push_back(kHexDigits[byte >> 4]);
      document.push_back(kHexDigits[byte & 0x0F]);
    } else {
      document.push_back(c);
    }
  }
  document.append(R"(\tab )");
  AppendNumber(document, number);
  document.append(R"(\par)" "\n");
}

// Closes the group of the records, then the document.
void AppendTail(std::string& document) { document.append("}}\n"); }

}  // namespace

const DocumentForm kRtfForm = {AppendHead, AppendRecord, AppendTail};

}  // namespace tovrin
