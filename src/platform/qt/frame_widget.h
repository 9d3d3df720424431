#ifndef TOVRIN_PLATFORM_QT_FRAME_WIDGET_H_
#define TOVRIN_PLATFORM_QT_FRAME_WIDGET_H_

#include <QColor>
#include <QWidget>

#include "platform/framework.h"

namespace tovrin {

// The screen window of a top-level TWindow: erases its background with the class colour, hands
// paint requests to WMPaint and turns every close request into the close question.
class FrameWidget : public QWidget {
 public:
  FrameWidget(TWindow& window, const TWindowClass& windowClass);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TWindow& window_;
  QColor background_;
  bool asking_ = false;  // the close question is up; a second request meanwhile is dropped
};

}  // namespace tovrin

#endif  // TOVRIN_PLATFORM_QT_FRAME_WIDGET_H_
