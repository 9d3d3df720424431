#include <QWidget>
#include <utility>

#include "platform/framework.h"
#include "platform/qt/screen.h"
#include "platform/qt/widget_of.h"

namespace tovrin {

TControl::TControl(TWindow* parent, int id, std::string text, int x, int y, int w, int h)
    : parent_(parent), id_(id), text_(std::move(text)), x_(x), y_(y), w_(w), h_(h) {}

TControl::~TControl() = default;

std::string TControl::GetText() const { return text_; }

void TControl::SetAccessibleName(std::string name) {
  accessibleName_ = std::move(name);
  if (screen_ != nullptr && screen_->widget != nullptr) {
    screen_->widget->setAccessibleName(FromLatin1(accessibleName_));
  }
}

bool TControl::Create() {
  if (parent_ == nullptr || WidgetOf(*parent_) == nullptr) return false;
  auto screen = std::make_unique<Screen>();
  MakeScreenControl(*screen);
  QWidget* widget = screen->widget;
  if (widget == nullptr) return false;
  // Controls take the focus from a click; Tab reaches them when the window enables it.
  widget->setFocusPolicy(Qt::ClickFocus);
  if (!accessibleName_.empty()) widget->setAccessibleName(FromLatin1(accessibleName_));
  screen_ = std::move(screen);
  widget->show();
  return true;
}

}  // namespace tovrin
