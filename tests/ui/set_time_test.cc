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
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/framework.h"
#include "platform/input_dialog.h"
#include "support/fake_real_time_clock.h"
#include "support/time_zone.h"
#include "ui/my_window.h"
#include "window_fixture.h"

namespace tovrin {
namespace {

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

// The Set Time command of the main window, over a clock that first reads 14:05:09.37. The
// window stands away from the screen's corner, so that the dialog's place tells the window's
// client area from the screen.
class SetTimeTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    clock_.Advance(kPressedAt);
    Frame()->move(40, 30);
  }

  void Run(std::function<void(QDialog&)> act) {
    RunWithDialog([this] { RunSetTime(*window_, clock_); }, std::move(act));
  }

  static constexpr TimeOfDay kPressedAt{14, 5, 9, 37};
};

QLineEdit* Field(QDialog& dialog) { return dialog.findChild<QLineEdit*>("4090"); }

void Retype(QDialog& dialog, const char* text) {
  Field(dialog)->selectAll();
  QTest::keyClick(Field(dialog), Qt::Key_Delete);
  QTest::keyClicks(Field(dialog), text);
}

void Press(QDialog& dialog, Qt::Key key) {
  QTest::keyClick(dialog.windowHandle(), key);
  (void)QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 2000);
}

void ClickButton(QDialog& dialog, int id) {
  QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(id)), Qt::LeftButton);
}

TEST_F(SetTimeTest, ShowsTheTimeReadWhenPressedInADialogModalToTheWindow) {
  Run([this](QDialog& shown) {
    EXPECT_EQ(shown.windowTitle().toStdString(), "14:05:09.37");
    EXPECT_EQ(Field(shown)->text().toStdString(), "14:05:09.37");
    EXPECT_EQ(Field(shown)->maxLength(), 14);
    EXPECT_EQ(shown.findChild<QLabel*>("4091")->text().toStdString(),
              "Please enter new time: (HH:MM:SS.hh)");

    QWidget* owner = Frame();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(shown.parentWidget(), owner);
    EXPECT_EQ(shown.windowModality(), Qt::WindowModal);
    // 20 and 24 dialog units from the top-left corner of the window's client area.
    const QFontMetrics metrics(shown.font());
    const QPoint corner((20 * metrics.averageCharWidth() + 2) / 4, (24 * metrics.height() + 4) / 8);
    EXPECT_EQ(shown.pos(), owner->mapToGlobal(corner));

    Retype(shown, "9.5");
    EXPECT_EQ(shown.windowTitle().toStdString(), "14:05:09.37");
    Press(shown, Qt::Key_Escape);
  });
  EXPECT_TRUE(clock_.set_requests.empty());
  // Read once: the caption and the field show one reading.
  EXPECT_EQ(clock_.reads, 1);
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
    clock_ = testing::FakeClock(kPressedAt);
    Run([&c](QDialog& shown) {
      if (c.typed != nullptr) Retype(shown, c.typed);
      if (c.byKey) {
        Press(shown, c.ok ? Qt::Key_Return : Qt::Key_Escape);
      } else {
        ClickButton(shown, c.ok ? kIdOk : kIdCancel);
      }
    });
    EXPECT_EQ(clock_.set_requests, c.asked);
    // OK on the unchanged text sets the time read when the button was pressed, not a second
    // reading.
    EXPECT_EQ(clock_.reads, 1);
  }
}

TEST_F(SetTimeTest, TheSetTimeButtonOfTheMainWindowRunsTheCommand) {
  QWidget* button = Control(kSetTimeButtonId);
  ASSERT_NE(button, nullptr);
  RunWithDialog([button] { QTest::mouseClick(button, Qt::LeftButton); },
                [](QDialog& shown) {
                  EXPECT_EQ(Field(shown)->text().toStdString(), "14:05:09.37");
                  Retype(shown, "12-34-56,78");
                  Press(shown, Qt::Key_Return);
                });
  EXPECT_EQ(clock_.set_requests, (std::vector<TimeOfDay>{{12, 34, 56, 78}}));
}

struct ChangeDayConfirmation {
  const char* name;
  std::time_t now;
  const char* shown;  // the time read when the button was pressed
  const char* typed;
  std::vector<std::time_t> writes;  // the moments the system clock is moved to
};

// The computer's clock in New York on the days its clocks change: a time the local clock skips
// is refused like one out of range, with no notice; of a time it reads twice, the reading
// nearest to the present is set.
TEST_F(SetTimeTest, OnTheDaysTheClocksChangeRefusesSkippedTimesAndTakesTheNearerReading) {
  const testing::ScopedTimeZone zone(testing::kNewYorkRules);
  const ChangeDayConfirmation confirmations[] = {
      {"skipped", testing::Utc(2024, 3, 10, 7, 15), "03:15:00.00", "02:30", {}},
      {"out of range", testing::Utc(2024, 3, 10, 7, 15), "03:15:00.00", "24:00", {}},
      {"the reading an hour ago",
       testing::Utc(2024, 11, 3, 6, 10),
       "01:10:00.00",
       "01:30",
       {testing::Utc(2024, 11, 3, 6, 30)}},
      {"the reading to come",
       testing::Utc(2024, 11, 3, 5, 10),
       "01:10:00.00",
       "01:30",
       {testing::Utc(2024, 11, 3, 5, 30)}},
  };
  for (const ChangeDayConfirmation& c : confirmations) {
    SCOPED_TRACE(c.name);
    testing::FakeRealTimeClock realTime(c.now);
    SystemClock clock(realTime);
    RunWithDialog([&] { RunSetTime(*window_, clock); },
                  [&c](QDialog& shown) {
                    EXPECT_EQ(Field(shown)->text().toStdString(), c.shown);
                    Retype(shown, c.typed);
                    Press(shown, Qt::Key_Return);
                  });
    std::vector<std::time_t> writes;
    for (const timespec& moment : realTime.writes) writes.push_back(moment.tv_sec);
    EXPECT_EQ(writes, c.writes);
  }
}

}  // namespace
}  // namespace tovrin
