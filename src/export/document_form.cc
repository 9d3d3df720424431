#include "export/document_form.h"

#include <algorithm>
#include <cstring>

namespace tovrin {

char* DocumentText::Room(std::size_t size) {
  if (capacity_ - size_ < size) {
    const std::size_t capacity = std::max(2 * capacity_, size_ + size);
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::memcpy(grown.get(), buffer_.get(), size_);
    buffer_ = std::move(grown);
    capacity_ = capacity;
  }
  return buffer_.get() + size_;
}

void DocumentText::Append(std::string_view text) {
  char* out = Room(text.size());
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  Used(out + text.size());
}

}  // namespace tovrin
