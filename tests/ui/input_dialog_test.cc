#include "platform/input_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>

#include "platform/framework.h"
#include "window_fixture.h"

namespace tovrin {
namespace {

constexpr char kPrompt[] = "Please enter new time: (HH:MM:SS.hh)";

// Runs `act` on the input dialog once it shows, from inside its modal loop. Should the dialog
// still be open after the act (or never show), it is cancelled, so no test hangs.
void WhenShown(std::function<void(QDialog&)> act, int triesLeft = 200) {
  QTimer::singleShot(10, [act = std::move(act), triesLeft]() mutable {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      if (triesLeft > 0) {
        WhenShown(std::move(act), triesLeft - 1);
      } else {
        ADD_FAILURE() << "the input dialog never showed";
      }
      return;
    }
    // Key presses go to the active window, as the operator's would.
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    act(*dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the input dialog stayed open";
      dialog->reject();
    }
  });
}

// The application the dialogs run in (the toolkit's own, when the test program made one).
class InputDialogTest : public ::testing::Test {
 protected:
  testing::TestCommandLine commandLine_;
  TApplication application_{"Tovrin v2.0", commandLine_.argc, commandLine_.argv};
};

QLineEdit* Field(QDialog& dialog) { return dialog.findChild<QLineEdit*>("4090"); }
QPushButton* Button(QDialog& dialog, int id) {
  return dialog.findChild<QPushButton*>(QString::number(id));
}

TEST_F(InputDialogTest, ShowsTheTemplateWithCaptionPromptTextAndLimit) {
  std::string buffer = "14:05:09.37";
  TInputDialog dialog(nullptr, "14:05:09.37", kPrompt, buffer, 15);
  WhenShown([](QDialog& shown) {
    EXPECT_EQ(shown.windowTitle().toStdString(), "14:05:09.37");
    auto* prompt = shown.findChild<QLabel*>("4091");
    QLineEdit* field = Field(shown);
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(prompt->text().toStdString(), kPrompt);
    EXPECT_EQ(field->text().toStdString(), "14:05:09.37");
    EXPECT_EQ(field->maxLength(), 14);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->selectedText().toStdString(), "14:05:09.37");
    // A screen reader reads the prompt as the field's name.
    EXPECT_EQ(prompt->buddy(), field);
    EXPECT_EQ(field->accessibleName().toStdString(), kPrompt);

    ASSERT_NE(Button(shown, kIdOk), nullptr);
    ASSERT_NE(Button(shown, kIdCancel), nullptr);
    EXPECT_EQ(Button(shown, kIdOk)->text().toStdString(), "&OK");
    EXPECT_EQ(Button(shown, kIdCancel)->text().toStdString(), "&Cancel");
    EXPECT_TRUE(Button(shown, kIdOk)->isDefault());
    EXPECT_FALSE(Button(shown, kIdCancel)->isDefault());

    EXPECT_TRUE(shown.windowFlags() & Qt::WindowTitleHint);
    EXPECT_FALSE(shown.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(shown.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(shown.isModal());

    // 180 by 64 dialog units: quarters of the font's average width, eighths of its height.
    const QFontMetrics metrics(shown.font());
    EXPECT_EQ(shown.width(), (180 * metrics.averageCharWidth() + 2) / 4);
    EXPECT_EQ(shown.height(), (64 * metrics.height() + 4) / 8);
    EXPECT_EQ(field->width(), (160 * metrics.averageCharWidth() + 2) / 4);
    EXPECT_LT(Button(shown, kIdOk)->x(), Button(shown, kIdCancel)->x());
    EXPECT_GT(Button(shown, kIdOk)->y(), field->y());
    QTest::keyClick(shown.windowHandle(), Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.Execute(), kIdCancel);
}

struct Answer {
  const char* name;
  const char* typed;  // replaces the selected text; nullptr leaves the field as it is
  std::function<void(QDialog&)> close;
  int result;
  std::string buffer;
};

TEST_F(InputDialogTest, OkCopiesTheEditedTextBackAndCancelCopiesNothing) {
  const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Through the window, as the operator's keys come, so that mnemonics work too.
    return [key, modifiers](QDialog& shown) {
      QTest::keyClick(shown.windowHandle(), key, modifiers);
      // A mnemonic clicks its button after showing it pressed for a moment.
      (void)QTest::qWaitFor([&shown] { return !shown.isVisible(); }, 2000);
    };
  };
  const auto click = [](int id) {
    return [id](QDialog& shown) { QTest::mouseClick(Button(shown, id), Qt::LeftButton); };
  };
  const Answer answers[] = {
      {"Enter", "12:30", press(Qt::Key_Return), kIdOk, "12:30"},
      {"keypad Enter", "7", press(Qt::Key_Enter), kIdOk, "7"},
      {"OK button", "9.5", click(kIdOk), kIdOk, "9.5"},
      {"OK on the unchanged text", nullptr, click(kIdOk), kIdOk, "14:05:09.37"},
      {"OK on an emptied field", "", press(Qt::Key_Return), kIdOk, ""},
      {"Escape", "12:30", press(Qt::Key_Escape), kIdCancel, "14:05:09.37"},
      {"Cancel button", "12:30", click(kIdCancel), kIdCancel, "14:05:09.37"},
      {"Alt+O", "1", press(Qt::Key_O, Qt::AltModifier), kIdOk, "1"},
      {"Alt+C", "1", press(Qt::Key_C, Qt::AltModifier), kIdCancel, "14:05:09.37"},
      {"no more than the limit", "1234567890123456789", click(kIdOk), kIdOk, "12345678901234"},
      {"text outside ISO-8859-1", "12\u20AC30\u00E9", click(kIdOk), kIdOk, "12?30\xE9"},
  };
  for (const Answer& answer : answers) {
    SCOPED_TRACE(answer.name);
    std::string buffer = "14:05:09.37";
    TInputDialog dialog(nullptr, "14:05:09.37", kPrompt, buffer, 15);
    WhenShown([&answer](QDialog& shown) {
      if (answer.typed != nullptr) {
        QLineEdit* field = Field(shown);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        const QString typed = QString::fromUtf8(answer.typed);
        // Keys for plain ASCII; other characters arrive as from the clipboard.
        bool ascii = true;
        for (const QChar c : typed) ascii = ascii && c.unicode() < 0x80;
        if (ascii) {
          QTest::keyClicks(field, typed);
        } else {
          field->insert(typed);
        }
      }
      // The caption keeps the text it was given while the operator edits.
      EXPECT_EQ(shown.windowTitle().toStdString(), "14:05:09.37");
      answer.close(shown);
    });
    EXPECT_EQ(dialog.Execute(), answer.result);
    EXPECT_EQ(buffer, answer.buffer);
  }
}

TEST_F(InputDialogTest, TabMovesFromTheFieldToOkAndCancel) {
  std::string buffer = "1";
  TInputDialog dialog(nullptr, "", kPrompt, buffer, 15);
  WhenShown([](QDialog& shown) {
    QTest::keyClick(Field(shown), Qt::Key_Tab);
    EXPECT_TRUE(Button(shown, kIdOk)->hasFocus());
    QTest::keyClick(Button(shown, kIdOk), Qt::Key_Tab);
    EXPECT_TRUE(Button(shown, kIdCancel)->hasFocus());
    // Enter on the focused Cancel button answers Cancel, as in every dialog of the system.
    QTest::keyClick(Button(shown, kIdCancel), Qt::Key_Return);
  });
  EXPECT_EQ(dialog.Execute(), kIdCancel);
  EXPECT_EQ(buffer, "1");
}

}  // namespace
}  // namespace tovrin
