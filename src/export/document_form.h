#ifndef TOVRIN_EXPORT_DOCUMENT_FORM_H_
#define TOVRIN_EXPORT_DOCUMENT_FORM_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace tovrin {

// How one kind of export document is written. The export run calls `head` once, `record` for
// every token of the log with its number (1 for the first), and `tail` once. Each appends its
// text to `document` with "\n" for a line end; the writer stores every "\n" as CR LF.
struct DocumentForm {
  void (*head)(std::string& document, std::string_view callSign);
  void (*record)(std::string& document, std::string_view token, std::int64_t number);
  void (*tail)(std::string& document);
};

// The record number as the documents write it: decimal, no sign, padding or separators.
void AppendNumber(std::string& document, std::int64_t number);

}  // namespace tovrin

#endif  // TOVRIN_EXPORT_DOCUMENT_FORM_H_
