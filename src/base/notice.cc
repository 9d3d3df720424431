#include "base/notice.h"

namespace tovrin {

std::string WithName(std::string_view pattern, std::string_view name) {
  std::string text(pattern);
  if (std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
  return text;
}

Notice FileError(std::string_view pattern, std::string_view name) {
  return {WithName(pattern, name), kErrorCaption, NoticeKind::kError};
}

}  // namespace tovrin
