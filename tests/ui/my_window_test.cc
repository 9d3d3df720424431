// The main window as the operator sees it: layout, lists, field limits, keyboard and painting.
#include "ui/my_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <utility>

#include "notice_answerer.h"
#include "platform/qt/widget_of.h"
#include "window_fixture.h"

namespace tovrin {
namespace {

using testing::AnswerModals;

class MyWindowTest : public testing::WindowTest {
 protected:
  QComboBox* List(int id) { return qobject_cast<QComboBox*>(Control(id)); }
  QStringList Items(int id) {
    QStringList items;
    for (int i = 0; i < List(id)->count(); ++i) items << List(id)->itemText(i);
    return items;
  }
};

TEST_F(MyWindowTest, ControlsStandWhereTheLayoutPutsThem) {
  struct Expected {
    int id;
    TControl::Kind kind;
    const char* caption;
    int x, y, w, h;
    int limit;  // -1: not an edit field
    const char* accessibleName;
  };
  using K = TControl::Kind;
  const Expected kLayout[] = {
      {101, K::kComboBox, "", 170, 140, 150, 100, -1, "Band"},
      {102, K::kComboBox, "", 170, 175, 150, 100, -1, "Mode"},
      {103, K::kButton, "Log", 75, 285, 85, 25, -1, "Log"},
      {104, K::kButton, "HTML", 255, 315, 85, 25, -1, "HTML"},
      {105, K::kButton, "Quit", 255, 345, 85, 25, -1, "Quit"},
      {106, K::kButton, "Help", 75, 345, 85, 25, -1, "Help"},
      {107, K::kButton, "Lookup", 165, 285, 85, 25, -1, "Lookup"},
      {108, K::kButton, "Score", 255, 285, 85, 25, -1, "Score"},
      {109, K::kButton, "Text", 75, 315, 85, 25, -1, "Text"},
      {110, K::kButton, "RTF", 165, 315, 85, 25, -1, "RTF"},
      {111, K::kButton, "Set Time", 165, 345, 85, 25, -1, "Set Time"},
      {112, K::kEdit, "", 170, 70, 150, 25, 8, "Your Callsign"},
      {113, K::kEdit, "", 170, 105, 150, 25, 8, "Call"},
      {114, K::kEdit, "", 170, 210, 150, 25, 5, "Grid"},
      {115, K::kEdit, "", 170, 245, 50, 25, 3, "Signal"},
  };
  ASSERT_EQ(window_->GetChildren().size(), std::size(kLayout));
  for (std::size_t i = 0; i < std::size(kLayout); ++i) {
    const Expected& e = kLayout[i];
    SCOPED_TRACE(e.id);
    TControl& control = *window_->GetChildren()[i];  // created in the order of the table
    EXPECT_EQ(control.GetId(), e.id);
    EXPECT_EQ(control.GetKind(), e.kind);
    EXPECT_EQ(control.GetText(), e.caption);
    EXPECT_EQ(control.GetX(), e.x);
    EXPECT_EQ(control.GetY(), e.y);
    EXPECT_EQ(control.GetWidth(), e.w);
    EXPECT_EQ(control.GetHeight(), e.h);
    QWidget* widget = WidgetOf(control);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(widget->pos(), QPoint(e.x, e.y));
    EXPECT_EQ(widget->width(), e.w);
    if (e.kind != K::kComboBox) {
      EXPECT_EQ(widget->height(), e.h);
    }
    if (e.limit >= 0) {
      EXPECT_EQ(qobject_cast<QLineEdit*>(widget)->maxLength(), e.limit);
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      EXPECT_FALSE(button->isDefault());
    }
    QString name = widget->accessibleName();
    if (name.isEmpty()) name = qobject_cast<QPushButton*>(widget)->text();
    EXPECT_EQ(name.toStdString(), e.accessibleName);
  }
  EXPECT_EQ(window_->Edit1, window_->ChildWithId(112));
  EXPECT_EQ(window_->Edit4, window_->ChildWithId(115));
  EXPECT_EQ(window_->Combo1, window_->ChildWithId(101));
  EXPECT_EQ(window_->Combo2, window_->ChildWithId(102));
}

TEST_F(MyWindowTest, FrameIsFixedWithoutMaximizeBox) {
  QWidget* frame = Frame();
  EXPECT_EQ(frame->windowTitle(), "Tovrin v2.0");
  // 350 x 420 outside, less a 1-pixel border on each side and a 20-pixel title bar.
  EXPECT_EQ(frame->size(), QSize(348, 398));
  EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
  const Qt::WindowFlags flags = frame->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_FALSE(frame->windowIcon().isNull());
  EXPECT_EQ(frame->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
}

TEST_F(MyWindowTest, ListsAreSortedEmptyAndUnselectedAtStart) {
  EXPECT_EQ(Items(kBandListId), QStringList({"1273MHZ", "222MHZ", "2M", "440MHZ", "6M", "903MHZ"}));
  EXPECT_EQ(Items(kModeListId), QStringList({"AM", "CW", "FM", "PACKET", "RTTY", "SSB"}));
  for (TControl* control :
       {static_cast<TControl*>(window_->Combo1), static_cast<TControl*>(window_->Combo2)}) {
    EXPECT_EQ(static_cast<TComboBox*>(control)->GetSelIndex(), -1);
    EXPECT_EQ(control->GetText(), "");
  }
  for (TEdit* edit : {window_->Edit1, window_->Edit2, window_->Edit3, window_->Edit4}) {
    EXPECT_EQ(edit->GetText(), "");
  }
}

TEST_F(MyWindowTest, SortingDoesNotDependOnTheOrderItemsArriveIn) {
  TComboBox* list = window_->MakeChild<TComboBox>(200, 0, 0, 50, 100, 0);
  for (const char* item : {"b", "A", "10", "9X", "a2", "B1"}) list->AddString(item);
  EXPECT_EQ(list->GetItems(), (std::vector<std::string>{"10", "9X", "A", "a2", "b", "B1"}));
}

TEST_F(MyWindowTest, TypedBandOrModeStaysOutOfTheList) {
  for (int id : {kBandListId, kModeListId}) {
    QComboBox* list = List(id);
    const QStringList before = Items(id);
    list->setFocus();
    QTest::keyClicks(list, "10GHZ");
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(window_->ChildWithId(id)->GetText(), "10GHZ");
    EXPECT_EQ(Items(id), before);
  }
  // Typing the start of an item does not complete it: what was typed is what is read.
  List(kBandListId)->clearEditText();
  QTest::keyClicks(List(kBandListId), "2");
  EXPECT_EQ(window_->Combo1->GetText(), "2");
  // Picking an item reads it back.
  List(kModeListId)->setCurrentIndex(List(kModeListId)->findText("SSB"));
  EXPECT_EQ(window_->Combo2->GetText(), "SSB");
}

TEST_F(MyWindowTest, FieldsRefuseCharactersPastTheirLimit) {
  struct Case {
    TEdit* edit;
    const char* kept;
  };
  const Case kCases[] = {{window_->Edit1, "Q1ABCDEF"},
                         {window_->Edit2, "Q1ABCDEF"},
                         {window_->Edit3, "Q1ABC"},
                         {window_->Edit4, "Q1A"}};
  for (const Case& c : kCases) {
    QWidget* field = WidgetOf(*c.edit);
    field->setFocus();
    QTest::keyClicks(field, "Q1ABCDEFGHIJ");
    EXPECT_EQ(c.edit->GetText(), c.kept);
  }
}

TEST_F(MyWindowTest, FieldsReadAsLatin1WithQuestionMarksForTheRest) {
  auto* field = qobject_cast<QLineEdit*>(WidgetOf(*window_->Edit1));
  field->setText(QString::fromUtf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x93\xA1Z"));  // é € 📡 Z
  EXPECT_EQ(window_->Edit1->GetText(), "\xE9??Z");
}

TEST_F(MyWindowTest, TabVisitsFieldsThenButtonsRowByRow) {
  const int kOrder[] = {112, 113, 101, 102, 114, 115, 103, 107, 108, 109, 110, 104, 106, 111, 105};
  Frame()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
  // The operator starts in the callsign field, not on a button that Enter would press.
  ASSERT_EQ(QApplication::focusWidget(), Control(112));
  for (std::size_t i = 1; i < std::size(kOrder); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Control(kOrder[i])) << "step " << i;
  }
  for (std::size_t i = std::size(kOrder) - 1; i > 0; --i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), Control(kOrder[i - 1])) << "step back " << i;
  }
}

TEST_F(MyWindowTest, SpaceAndEnterPressAFocusedButtonButEnterInAFieldDoesNothing) {
  // The Enter of the keypad comes with the keypad modifier.
  const std::pair<Qt::Key, Qt::KeyboardModifiers> kPresses[] = {
      {Qt::Key_Space, Qt::NoModifier},
      {Qt::Key_Return, Qt::NoModifier},
      {Qt::Key_Enter, Qt::KeypadModifier}};
  for (const auto& press : kPresses) {
    const Qt::Key key = press.first;
    Control(kHelpButtonId)->setFocus();
    const auto seen = AnswerModals([&] {
      QTest::keyClick(Control(kHelpButtonId), key, press.second);
      QTest::qWait(150);  // a key press shows the button down before it clicks
    });
    ASSERT_EQ(seen.size(), 1u) << key;
    EXPECT_EQ(seen[0].caption, "Help");
  }
  for (int id : {112, 113, 101, 102, 114, 115}) {
    Control(id)->setFocus();
    const auto seen = AnswerModals([&] {
      QTest::keyClick(Control(id), Qt::Key_Return);
      QTest::qWait(20);
    });
    EXPECT_TRUE(seen.empty()) << id;
  }
}

TEST_F(MyWindowTest, PaintDrawsTheLogoAndBlueLabelsOnLightGrey) {
  for (int i = 0; i < 50; ++i) Frame()->repaint();  // painting over and over changes nothing
  const QImage shot = Frame()->grab().toImage();
  ASSERT_EQ(shot.size(), QSize(348, 398));
  const QColor grey(192, 192, 192);
  EXPECT_EQ(shot.pixelColor(5, 200), grey);
  EXPECT_EQ(shot.pixelColor(340, 390), grey);
  // The logo: black corners, a red beam to the left edge, the light-blue tower in the middle,
  // yellow letters; its last two columns fall outside the client area.
  EXPECT_EQ(shot.pixelColor(0, 63).rgb() & 0xFFFFFF, 0u);
  const QColor beam = shot.pixelColor(3, 32);
  EXPECT_GT(beam.red(), 150);
  EXPECT_LT(beam.green(), 60);
  const auto countPixels = [&](QRect area, auto matches) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) count += matches(shot.pixelColor(x, y));
    }
    return count;
  };
  EXPECT_GT(
      countPixels(QRect(160, 10, 30, 54),
                  [](QColor c) { return c.blue() > 200 && c.green() > 150 && c.red() < 180; }),
      30);
  EXPECT_GT(
      countPixels(QRect(10, 10, 130, 45),
                  [](QColor c) { return c.red() > 220 && c.green() > 170 && c.blue() < 140; }),
      200);
  EXPECT_EQ(shot.pixelColor(170, 64), grey);
  // Each label is blue text at its place.
  for (const WindowLabel& label : kWindowLabels) {
    SCOPED_TRACE(label.text);
    EXPECT_GT(
        countPixels(QRect(label.x, label.y, 40, 16),
                    [](QColor c) { return c.blue() > 200 && c.red() < 120 && c.green() < 120; }),
        8);
  }
}

}  // namespace
}  // namespace tovrin
