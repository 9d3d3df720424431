#include "export/document_form.h"

#include <charconv>

namespace tovrin {

void AppendNumber(std::string& document, std::int64_t number) {
  char digits[24];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
  (void)error;  // 24 bytes hold every 64-bit number
  document.append(digits, end);
}

}  // namespace tovrin
