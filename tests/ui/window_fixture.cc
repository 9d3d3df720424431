#include "window_fixture.h"

#include <QTest>
#include <QWidget>
#include <utility>

#include "platform/qt/widget_of.h"

namespace tovrin::testing {

void WindowTest::SetUp() {
  window_ = std::make_unique<TMyWindow>(nullptr, kAppName, clock_);
  ASSERT_EQ(window_->Create(), kStatusOk);
  window_->Show(TShowCommand::kNormal);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
}

QWidget* WindowTest::Frame() { return WidgetOf(*window_); }

QWidget* WindowTest::Control(int id) { return WidgetOf(*window_->ChildWithId(id)); }

std::vector<SeenModal> WindowTest::Click(int id, std::vector<QMessageBox::StandardButton> answers) {
  return AnswerModals([&] { QTest::mouseClick(Control(id), Qt::LeftButton); }, std::move(answers));
}

void WindowTest::Type(TControl* control, const char* text) {
  QTest::keyClicks(WidgetOf(*control), text);
}

}  // namespace tovrin::testing
