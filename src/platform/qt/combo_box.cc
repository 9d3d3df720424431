#include <QComboBox>
#include <algorithm>
#include <cctype>

#include "platform/framework.h"
#include "platform/qt/screen.h"
#include "platform/qt/widget_of.h"

namespace tovrin {
namespace {

// List order: case-insensitive, byte by byte, so digits come before letters.
bool ListsBefore(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

TComboBox::TComboBox(TWindow* parent, int id, int x, int y, int w, int h, std::size_t)
    : TControl(parent, id, "", x, y, w, h) {}

std::string TComboBox::GetText() const {
  const auto* combo = ScreenWidgetOf<QComboBox>(*this);
  return combo != nullptr ? ToLatin1(combo->currentText()) : TControl::GetText();
}

void TComboBox::MakeScreenControl(Screen& screen) {
  auto* combo = new QComboBox(WidgetOf(*GetParent()));
  combo->setEditable(true);
  // What the operator types stays in the text part; the list never grows, and it does not
  // complete a half-typed band into one of its items either.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
  for (const std::string& item : items_) combo->addItem(FromLatin1(item));
  combo->setCurrentIndex(-1);
  combo->setEditText(FromLatin1(GetInitialText()));
  // The height given is that of the control dropped down: the closed part takes what the
  // toolkit needs and the list shows as many rows as fit in the rest.
  const int closed = std::min(GetHeight(), combo->sizeHint().height());
  const int row = std::max(1, combo->fontMetrics().height() + 4);
  combo->setMaxVisibleItems(std::max(1, (GetHeight() - closed) / row));
  combo->setGeometry(GetX(), GetY(), GetWidth(), closed);
  screen.widget = combo;
}

void TComboBox::AddString(std::string_view item) {
  auto place =
      std::upper_bound(items_.begin(), items_.end(), item,
                       [](std::string_view a, const std::string& b) { return ListsBefore(a, b); });
  const auto index = static_cast<int>(place - items_.begin());
  items_.insert(place, std::string(item));
  if (auto* combo = ScreenWidgetOf<QComboBox>(*this)) {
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
  const auto* combo = ScreenWidgetOf<QComboBox>(*this);
  return combo != nullptr ? combo->currentIndex() : -1;
}

}  // namespace tovrin
