#include "export/html_format.h"

#include <string>
#include <string_view>

#include "log/record.h"

namespace tovrin {
namespace {

void AppendHead(std::string& document, std::string_view callSign) {
  // The callsign holds only A to Z, 0 to 9 and "_", so it needs no escaping.
  document.append("<title>Log file of ").append(callSign).append("</title>\n");
  document.append("<center>\n<table border=1>\n");
  document.append("<tr><td colspan=7 align=center><h1>Log file of ")
      .append(callSign)
      .append("</h1></td></tr>\n");
  document.append(
      "<tr><th>Call</th><th>Grid</th><th>Band</th><th>Mode</th><th>Time</th><th>Signal</th>"
      "<th>Number</th></tr>\n");
}

void AppendRecord(std::string& document, std::string_view token, std::int64_t number) {
  document.append("<tr><td>");
  // A hand-edited log, or a signal such as "<b>", must not change the table or put markup
  // into a page the operator publishes: the four characters with a meaning in HTML are escaped.
  for (char c : token) {
    switch (c) {
      case kFieldSeparator:
        document.append("</td><td>");
        break;
      case '&':
        document.append("&amp;");
        break;
      case '<':
        document.append("&lt;");
        break;
      case '>':
        document.append("&gt;");
        break;
      case '"':
        document.append("&quot;");
        break;
      default:
        document.push_back(c);
    }
  }
  document.append("</td><td>");
  AppendNumber(document, number);
  document.append("<br></td></tr>\n");
}

void AppendTail(std::string& document) { document.append("</table>\n</center>\n"); }

}  // namespace

const DocumentForm kHtmlForm = {AppendHead, AppendRecord, AppendTail};

}  // namespace tovrin
