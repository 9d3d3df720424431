#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cctype>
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

// List order: case-insensitive, byte by byte, so digits come before letters.
bool ListsBefore(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

int LimitOf(std::size_t textLength) {
  return textLength > 1 ? static_cast<int>(textLength - 1) : 0;
}

}  // namespace

TControl::TControl(TWindow* parent, Kind kind, int id, std::string text, int x, int y, int w, int h)
    : parent_(parent), kind_(kind), id_(id), text_(std::move(text)), x_(x), y_(y), w_(w), h_(h) {}

TControl::~TControl() = default;

std::string TControl::GetText() const {
  QWidget* widget = screen_ != nullptr ? screen_->widget.data() : nullptr;
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return ToLatin1(edit->text());
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return ToLatin1(combo->currentText());
  if (auto* button = qobject_cast<QPushButton*>(widget)) return ToLatin1(button->text());
  return text_;
}

void TControl::SetAccessibleName(std::string name) {
  accessibleName_ = std::move(name);
  if (screen_ != nullptr && screen_->widget != nullptr) {
    screen_->widget->setAccessibleName(FromLatin1(accessibleName_));
  }
}

bool TControl::Create() {
  QWidget* parent = parent_ != nullptr ? WidgetOf(*parent_) : nullptr;
  if (parent == nullptr) return false;
  QWidget* widget = nullptr;
  switch (kind_) {
    case Kind::kEdit: {
      auto* edit = new QLineEdit(FromLatin1(text_), parent);
      const int limit = static_cast<TEdit*>(this)->GetLimit();
      if (limit > 0) edit->setMaxLength(limit);
      widget = edit;
      widget->setGeometry(x_, y_, w_, h_);
      break;
    }
    case Kind::kComboBox: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(true);
      // What the operator types stays in the text part; the list never grows, and it does not
      // complete a half-typed band into one of its items either.
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setCompleter(nullptr);
      for (const std::string& item : static_cast<TComboBox*>(this)->GetItems()) {
        combo->addItem(FromLatin1(item));
      }
      combo->setCurrentIndex(-1);
      combo->setEditText(FromLatin1(text_));
      // The height given is that of the control dropped down: the closed part takes what the
      // toolkit needs and the list shows as many rows as fit in the rest.
      const int closed = std::min(h_, combo->sizeHint().height());
      const int row = std::max(1, combo->fontMetrics().height() + 4);
      combo->setMaxVisibleItems(std::max(1, (h_ - closed) / row));
      combo->setGeometry(x_, y_, w_, closed);
      widget = combo;
      break;
    }
    case Kind::kButton: {
      auto* button = new PushButton(FromLatin1(text_), parent);
      button->setAutoDefault(false);
      button->setDefault(static_cast<TButton*>(this)->IsDefault());
      TWindow* window = parent_;
      const int id = id_;
      QObject::connect(button, &QPushButton::clicked, button,
                       [window, id] { window->RouteCommand(id); });
      widget = button;
      widget->setGeometry(x_, y_, w_, h_);
      break;
    }
  }
  // Controls take the focus from a click; Tab reaches them when the window enables it.
  widget->setFocusPolicy(Qt::ClickFocus);
  if (!accessibleName_.empty()) widget->setAccessibleName(FromLatin1(accessibleName_));
  screen_ = std::make_unique<Screen>();
  screen_->widget = widget;
  widget->show();
  return true;
}

TEdit::TEdit(TWindow* parent, int id, std::string text, int x, int y, int w, int h,
             std::size_t textLength)
    : TControl(parent, Kind::kEdit, id, std::move(text), x, y, w, h), limit_(LimitOf(textLength)) {}

TComboBox::TComboBox(TWindow* parent, int id, int x, int y, int w, int h, std::size_t)
    : TControl(parent, Kind::kComboBox, id, "", x, y, w, h) {}

void TComboBox::AddString(std::string_view item) {
  auto place =
      std::upper_bound(items_.begin(), items_.end(), item,
                       [](std::string_view a, const std::string& b) { return ListsBefore(a, b); });
  const auto index = static_cast<int>(place - items_.begin());
  items_.insert(place, std::string(item));
  if (auto* combo = qobject_cast<QComboBox*>(WidgetOf(*this))) {
    // Adding to a list selects nothing and leaves the text part alone.
    const int selected = combo->currentIndex();
    const QString text = combo->currentText();
    combo->insertItem(index, FromLatin1(item));
    combo->setCurrentIndex(selected >= index ? selected + 1 : selected);
    combo->setEditText(text);
  }
}

std::vector<std::string> TComboBox::GetItems() const { return items_; }

int TComboBox::GetSelIndex() const {
  auto* combo = qobject_cast<QComboBox*>(WidgetOf(const_cast<TComboBox&>(*this)));
  return combo != nullptr ? combo->currentIndex() : -1;
}

TButton::TButton(TWindow* parent, int id, std::string text, int x, int y, int w, int h,
                 bool isDefault)
    : TControl(parent, Kind::kButton, id, std::move(text), x, y, w, h), isDefault_(isDefault) {}

}  // namespace tovrin
