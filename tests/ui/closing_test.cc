// The close question on every path out of the program, and a start-up that fails.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <functional>

#include "notice_answerer.h"
#include "platform/input_dialog.h"
#include "platform/qt/widget_of.h"
#include "support/fake_clock.h"
#include "support/temp_dir.h"
#include "ui/my_app.h"
#include "ui/my_window.h"
#include "window_fixture.h"

namespace tovrin {
namespace {

using testing::AnswerModals;
using Button = QMessageBox::StandardButton;

// Runs the application's loop with `script` played inside it once the window is up; returns
// the exit status.
int RunWith(TApplication& app, const std::function<void(TMyWindow&)>& script) {
  QTimer::singleShot(0, [&] {
    auto* window = static_cast<TMyWindow*>(app.GetMainWindow());
    script(*window);
    // Should the script leave the window up, end the loop so the test cannot hang.
    if (app.GetMainWindow() != nullptr) QCoreApplication::exit(99);
  });
  return app.Run();
}

// The program's own application, which makes the main window itself.
class ClosingTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  testing::FakeClock clock_{testing::kWindowTestTime};
  testing::TestCommandLine commandLine_;
  TMyApp app_{kAppName, commandLine_.argc, commandLine_.argv, TShowCommand::kNormal, clock_};
};

void ExpectCloseQuestion(const std::vector<testing::SeenModal>& seen) {
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Really quit?");
  EXPECT_EQ(seen[0].text, "Do you really want to quit?");
  EXPECT_EQ(seen[0].icon, QMessageBox::Question);
  EXPECT_EQ(seen[0].buttons, (std::vector<std::string>{"Yes", "No"}));
}

TEST_F(ClosingTest, QuitAsksAndNoKeepsEverything) {
  const int status = RunWith(app_, [&](TMyWindow& window) {
    QTest::keyClicks(WidgetOf(*window.Edit1), "Q1ABC");
    QWidget* quit = WidgetOf(*window.ChildWithId(kQuitButtonId));
    ExpectCloseQuestion(
        AnswerModals([&] { QTest::mouseClick(quit, Qt::LeftButton); }, {Button::No}));
    EXPECT_TRUE(window.IsWindow());
    EXPECT_EQ(window.Edit1->GetText(), "Q1ABC");
    ExpectCloseQuestion(
        AnswerModals([&] { QTest::mouseClick(quit, Qt::LeftButton); }, {Button::Yes}));
    EXPECT_FALSE(window.IsWindow());
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(app_.GetMainWindow(), nullptr);
}

TEST_F(ClosingTest, CloseRequestAsksTheSameQuestion) {
  const int status = RunWith(app_, [&](TMyWindow& window) {
    QWidget* frame = WidgetOf(window);
    ExpectCloseQuestion(AnswerModals([&] { frame->close(); }, {Button::No}));
    EXPECT_TRUE(window.IsWindow());
    EXPECT_TRUE(frame->isVisible());
    ExpectCloseQuestion(AnswerModals([&] { frame->close(); }, {Button::Yes}));
    EXPECT_FALSE(window.IsWindow());
  });
  EXPECT_EQ(status, 0);
}

TEST_F(ClosingTest, EndOfSessionAsksTheSameQuestion) {
  const int status = RunWith(app_, [&](TMyWindow& window) {
    bool mayEnd = true;
    ExpectCloseQuestion(AnswerModals([&] { mayEnd = app_.QueryEndSession(); }, {Button::No}));
    EXPECT_FALSE(mayEnd);
    EXPECT_TRUE(window.IsWindow());
    ExpectCloseQuestion(AnswerModals([&] { mayEnd = app_.QueryEndSession(); }, {Button::Yes}));
    EXPECT_TRUE(mayEnd);
    // The system then ends the program with a quit request, which must not ask again.
    EXPECT_TRUE(AnswerModals([] {
                  QEvent quit(QEvent::Quit);
                  QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
                }).empty());
    EXPECT_FALSE(window.IsWindow());
  });
  EXPECT_EQ(status, 0);
}

// An application whose main window cannot be made.
class BrokenApp : public TApplication {
 public:
  using TApplication::TApplication;

 protected:
  void InitMainWindow() override { SetStatus(kErrorCreateWindow); }
};

TEST_F(ClosingTest, FailedStartUpReportsTheCodeThenNoMainWindow) {
  BrokenApp broken("Tovrin v2.0", commandLine_.argc, commandLine_.argv);
  int status = 0;
  const auto seen = AnswerModals([&] { status = broken.Run(); }, {Button::Yes, Button::No});
  EXPECT_EQ(status, kErrorNoMainWindow);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].caption, "Tovrin v2.0");
  EXPECT_EQ(seen[0].text, "Error received: error code = -5\nOK to proceed ?");
  EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
  EXPECT_EQ(seen[0].buttons, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(seen[1].text, "Error received: error code = -3\nOK to proceed ?");
}

// A dialog the system refuses to show.
class RefusedDialog : public TInputDialog {
 public:
  explicit RefusedDialog(std::string& buffer) : TInputDialog(nullptr, "", "", buffer, 15) {}
  int Execute() override { return kErrorCreateWindow; }
};

TEST_F(ClosingTest, ADialogThatCannotBeShownGivesTheFrameworksErrorNotice) {
  std::string buffer = "12:00:00.00";
  int result = 0;
  const auto seen =
      AnswerModals([&] { result = app_.ExecDialog(new RefusedDialog(buffer)); }, {Button::Yes});
  EXPECT_EQ(result, kErrorCreateWindow);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Tovrin v2.0");
  EXPECT_EQ(seen[0].text, "Error received: error code = -5\nOK to proceed ?");
  EXPECT_EQ(buffer, "12:00:00.00");
}

}  // namespace
}  // namespace tovrin
