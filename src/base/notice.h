#ifndef TOVRIN_BASE_NOTICE_H_
#define TOVRIN_BASE_NOTICE_H_

#include <string>
#include <string_view>

namespace tovrin {

// The four kinds of modal notice the window can show.
enum class NoticeKind {
  kPlain,        // OK button, no icon
  kInformation,  // OK button, information icon
  kError,        // OK button, stop icon
  kQuestion,     // Yes and No buttons, question icon
};

// What a command hands back to the window: the one notice it ends with. The window shows it
// (after the beep when `beep` is set); nothing else of a command touches the screen.
struct Notice {
  std::string text;
  std::string caption;
  NoticeKind kind = NoticeKind::kPlain;
  bool beep = false;

  bool operator==(const Notice&) const = default;
};

// The caption of every error notice that is not a duplicate.
inline constexpr char kErrorCaption[] = "Error";

// `pattern` with its one "%s" replaced by `name`: how every notice that names a file is made.
std::string WithName(std::string_view pattern, std::string_view name);

// An error notice, caption "Error", naming a file.
Notice FileError(std::string_view pattern, std::string_view name);

}  // namespace tovrin

#endif  // TOVRIN_BASE_NOTICE_H_
