#include "platform/qt/screen.h"

namespace tovrin {

QString FromLatin1(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToLatin1(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (char32_t c : text.toUcs4()) bytes.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
  return bytes;
}

}  // namespace tovrin
