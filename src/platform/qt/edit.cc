#include <QLineEdit>
#include <utility>

#include "platform/framework.h"
#include "platform/qt/screen.h"
#include "platform/qt/widget_of.h"

namespace tovrin {
namespace {

int LimitOf(std::size_t textLength) {
  return textLength > 1 ? static_cast<int>(textLength - 1) : 0;
}

}  // namespace

TEdit::TEdit(TWindow* parent, int id, std::string text, int x, int y, int w, int h,
             std::size_t textLength)
    : TControl(parent, id, std::move(text), x, y, w, h), limit_(LimitOf(textLength)) {}

std::string TEdit::GetText() const {
  const auto* edit = ScreenWidgetOf<QLineEdit>(*this);
  return edit != nullptr ? ToLatin1(edit->text()) : TControl::GetText();
}

void TEdit::MakeScreenControl(Screen& screen) {
  auto* edit = new QLineEdit(FromLatin1(GetInitialText()), WidgetOf(*GetParent()));
  if (limit_ > 0) edit->setMaxLength(limit_);
  edit->setGeometry(GetX(), GetY(), GetWidth(), GetHeight());
  screen.widget = edit;
}

}  // namespace tovrin
