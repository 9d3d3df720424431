#include "ui/set_time.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/input_dialog.h"
#include "platform/qt/widget_of.h"
#include "ui/my_window.h"

namespace tovrin {
namespace {

// A clock that never touches the machine's: it answers a new time on every reading, so a
// command that read it twice would show two different times, and records what it is asked to
// set, refusing what the system would refuse.
class FakeClock : public Clock {
 public:
  TimeOfDay Now() override {
    const TimeOfDay now = readings_ == 0 ? TimeOfDay{14, 5, 9, 37} : TimeOfDay{15, 0, 0, 0};
    ++readings_;
    return now;
  }
  bool SetTimeOfDay(const TimeOfDay& time) override {
    asked.push_back(time);
    return time.hour <= 23 && time.minute <= 59 && time.second <= 59 && time.hundredths <= 99;
  }
  std::vector<TimeOfDay> asked;

 private:
  int readings_ = 0;
};

// Runs `command`; `act` is done to its dialog once it shows. Any further modal window (a notice
// the command must not show) is a failure, and is closed so the test ends.
void RunWithDialog(const std::function<void()>& command, std::function<void(QDialog&)> act) {
  QPointer<QDialog> first;
  bool acted = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (acted && modal != first) {
      ADD_FAILURE() << "a second window showed: " << modal->windowTitle().toStdString();
      modal->close();
      return;
    }
    if (acted) return;
    first = qobject_cast<QDialog*>(modal);
    ASSERT_NE(first, nullptr);
    acted = true;
    first->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(first));
    act(*first);
    if (first != nullptr && first->isVisible()) {
      ADD_FAILURE() << "the dialog stayed open";
      first->reject();
    }
  });
  poll.start();
  command();
  EXPECT_TRUE(acted) << "the dialog never showed";
}

class SetTimeTest : public ::testing::Test {
 protected:
  SetTimeTest() : application_("Tovrin v2.0", argc_, argv_), window_(nullptr, "Tovrin v2.0") {
    window_.Attr.style = kStyleCaption | kStyleSysMenu;
    window_.Attr.x = 40;
    window_.Attr.y = 30;
    window_.Attr.w = 360;
    window_.Attr.h = 300;
  }
  void SetUp() override {
    ASSERT_EQ(window_.Create(), kStatusOk);
    window_.Show(TShowCommand::kNormal);
  }

  void Run(std::function<void(QDialog&)> act) {
    RunWithDialog([this] { RunSetTime(window_, clock_); }, std::move(act));
  }

  int argc_ = 1;
  char name_[7] = "tovrin";
  char* argv_[2] = {name_, nullptr};
  TApplication application_;
  TWindow window_;
  FakeClock clock_;
};

QLineEdit* Field(QDialog& dialog) { return dialog.findChild<QLineEdit*>("4090"); }

void Type(QDialog& dialog, const char* text) {
  Field(dialog)->selectAll();
  QTest::keyClick(Field(dialog), Qt::Key_Delete);
  QTest::keyClicks(Field(dialog), text);
}

void Press(QDialog& dialog, Qt::Key key) {
  QTest::keyClick(dialog.windowHandle(), key);
  (void)QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 2000);
}

void Click(QDialog& dialog, int id) {
  QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(id)), Qt::LeftButton);
}

TEST_F(SetTimeTest, ShowsTheTimeReadWhenPressedInADialogModalToTheWindow) {
  Run([this](QDialog& shown) {
    EXPECT_EQ(shown.windowTitle().toStdString(), "14:05:09.37");
    EXPECT_EQ(Field(shown)->text().toStdString(), "14:05:09.37");
    EXPECT_EQ(Field(shown)->maxLength(), 14);
    EXPECT_EQ(shown.findChild<QLabel*>("4091")->text().toStdString(),
              "Please enter new time: (HH:MM:SS.hh)");

    QWidget* owner = WidgetOf(window_);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(shown.parentWidget(), owner);
    EXPECT_EQ(shown.windowModality(), Qt::WindowModal);
    // 20 and 24 dialog units from the top-left corner of the window's client area.
    const QFontMetrics metrics(shown.font());
    const QPoint corner((20 * metrics.averageCharWidth() + 2) / 4, (24 * metrics.height() + 4) / 8);
    EXPECT_EQ(shown.pos(), owner->mapToGlobal(corner));

    Type(shown, "9.5");
    EXPECT_EQ(shown.windowTitle().toStdString(), "14:05:09.37");
    Press(shown, Qt::Key_Escape);
  });
  EXPECT_TRUE(clock_.asked.empty());
}

struct Confirmation {
  const char* typed;  // nullptr: the text as shown
  bool ok;            // OK, or Cancel
  bool byKey;         // Enter or Escape rather than the button
  std::vector<TimeOfDay> asked;
};

TEST_F(SetTimeTest, SetsTheClockToTheConfirmedTimeOnlyOnOk) {
  const Confirmation confirmations[] = {
      // OK on the unchanged text sets the time read when the button was pressed.
      {nullptr, true, false, {{14, 5, 9, 37}}},
      {"12:30", true, true, {{12, 30, 0, 0}}},
      {"12:300", true, false, {{12, 44, 0, 0}}},
      {"", true, true, {{0, 0, 0, 0}}},
      // Refused by the clock: asked once, and nothing shown about it.
      {"24:00:00.00", true, true, {{24, 0, 0, 0}}},
      {"12:60", true, false, {{12, 60, 0, 0}}},
      {"12:30", false, true, {}},
      {"12:30", false, false, {}},
  };
  for (const Confirmation& c : confirmations) {
    SCOPED_TRACE(std::string(c.typed ? c.typed : "(unchanged)") + (c.ok ? " OK" : " Cancel") +
                 (c.byKey ? " by key" : " by button"));
    FakeClock clock;
    clock_ = clock;
    Run([&c](QDialog& shown) {
      if (c.typed != nullptr) Type(shown, c.typed);
      if (c.byKey) {
        Press(shown, c.ok ? Qt::Key_Return : Qt::Key_Escape);
      } else {
        Click(shown, c.ok ? kIdOk : kIdCancel);
      }
    });
    EXPECT_EQ(clock_.asked, c.asked);
  }
}

TEST_F(SetTimeTest, TheSetTimeButtonOfTheMainWindowRunsTheCommand) {
  TMyWindow window(nullptr, "Tovrin v2.0", clock_);
  ASSERT_EQ(window.Create(), kStatusOk);
  window.Show(TShowCommand::kNormal);
  TControl* button = window.ChildWithId(kSetTimeButtonId);
  ASSERT_NE(button, nullptr);
  RunWithDialog([button] { QTest::mouseClick(WidgetOf(*button), Qt::LeftButton); },
                [](QDialog& shown) {
                  EXPECT_EQ(Field(shown)->text().toStdString(), "14:05:09.37");
                  Type(shown, "12-34-56,78");
                  Press(shown, Qt::Key_Return);
                });
  EXPECT_EQ(clock_.asked, (std::vector<TimeOfDay>{{12, 34, 56, 78}}));
}

}  // namespace
}  // namespace tovrin
