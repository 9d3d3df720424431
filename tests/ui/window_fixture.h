#ifndef TOVRIN_TESTS_UI_WINDOW_FIXTURE_H_
#define TOVRIN_TESTS_UI_WINDOW_FIXTURE_H_

#include <gtest/gtest.h>

#include <QMessageBox>
#include <memory>
#include <vector>

#include "notice_answerer.h"
#include "platform/framework.h"
#include "support/fake_clock.h"
#include "support/temp_dir.h"
#include "ui/my_app.h"
#include "ui/my_window.h"

namespace tovrin::testing {

// The command line the tests' applications are made with.
struct TestCommandLine {
  int argc = 1;
  char name[7] = "tovrin";
  char* argv[2] = {name, nullptr};
};

// The time of day the window tests' clock stands at.
inline constexpr TimeOfDay kWindowTestTime{14, 30, 5, 0};

// The main window as the operator gets it, made and shown afresh for each test: in a temporary
// directory of its own, under an application (so that its commands can run dialogs), over a
// clock that stands at kWindowTestTime and never touches the machine's.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;

  QWidget* Frame();
  QWidget* Control(int id);
  // Clicks the control with `id` and answers what comes up (see AnswerModals).
  std::vector<SeenModal> Click(int id, std::vector<QMessageBox::StandardButton> answers = {});
  // Types `text` into the control as keys.
  void Type(TControl* control, const char* text);

  TempDir dir_;
  FakeClock clock_{kWindowTestTime};
  TestCommandLine commandLine_;
  TApplication application_{kAppName, commandLine_.argc, commandLine_.argv};
  std::unique_ptr<TMyWindow> window_;
};

}  // namespace tovrin::testing

#endif  // TOVRIN_TESTS_UI_WINDOW_FIXTURE_H_
