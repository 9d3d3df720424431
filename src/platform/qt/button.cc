#include <QKeyEvent>
#include <QPushButton>
#include <utility>

#include "platform/framework.h"
#include "platform/qt/screen.h"
#include "platform/qt/widget_of.h"

namespace tovrin {
namespace {

// A push button that Enter presses as well as Space, so that the keyboard alone works it.
// The Enter of the keypad carries the keypad modifier.
class PushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      animateClick();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

}  // namespace

TButton::TButton(TWindow* parent, int id, std::string text, int x, int y, int w, int h,
                 bool isDefault)
    : TControl(parent, id, std::move(text), x, y, w, h), isDefault_(isDefault) {}

std::string TButton::GetText() const {
  const auto* button = ScreenWidgetOf<QPushButton>(*this);
  return button != nullptr ? ToLatin1(button->text()) : TControl::GetText();
}

void TButton::MakeScreenControl(Screen& screen) {
  auto* button = new PushButton(FromLatin1(GetInitialText()), WidgetOf(*GetParent()));
  button->setAutoDefault(false);
  button->setDefault(isDefault_);
  TWindow* window = GetParent();
  const int id = GetId();
  QObject::connect(button, &QPushButton::clicked, button,
                   [window, id] { window->RouteCommand(id); });
  button->setGeometry(GetX(), GetY(), GetWidth(), GetHeight());
  screen.widget = button;
}

}  // namespace tovrin
