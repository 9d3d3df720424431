#include "platform/qt/frame_widget.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/qt/screen.h"

namespace tovrin {

FrameWidget::FrameWidget(TWindow& window, const TWindowClass& windowClass)
    : QWidget(nullptr),
      window_(window),
      background_(windowClass.background.red, windowClass.background.green,
                  windowClass.background.blue) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FrameWidget::paintEvent(QPaintEvent*) {
  {
    QPainter erase(this);
    erase.fillRect(rect(), background_);
  }
  TWindow::Screen* screen = window_.GetScreen();
  screen->painting = true;
  TMessage msg;
  window_.WMPaint(msg);
  screen->painting = false;
}

void FrameWidget::closeEvent(QCloseEvent* event) {
  // The window closes only through Destroy, after the question is answered Yes.
  event->ignore();
  if (asking_) return;
  asking_ = true;
  TApplication* app = window_.GetApplication();
  const bool mayClose = (app != nullptr && app->GetMainWindow() == &window_)
                            ? app->CanClose()
                            : window_.CanClose();
  asking_ = false;
  if (mayClose) window_.Destroy();
}

}  // namespace tovrin
