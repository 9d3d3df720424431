#ifndef TOVRIN_PLATFORM_QT_SCREEN_H_
#define TOVRIN_PLATFORM_QT_SCREEN_H_

// The screen side of the framework's objects, shared by the files of qt/.

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>

#include "platform/framework.h"

namespace tovrin {

struct TControl::Screen {
  QPointer<QWidget> widget;
};

// The screen control of `control` as the widget class its kind made; nullptr while there is none.
template <class Widget>
Widget* ScreenWidgetOf(const TControl& control) {
  TControl::Screen* screen = control.GetScreen();
  return screen != nullptr ? qobject_cast<Widget*>(screen->widget.data()) : nullptr;
}

struct TWindow::Screen {
  QPointer<QWidget> widget;
  QPointer<QWidget> dying;   // destroyed, deleted once its events are done
  bool painting = false;     // true while the window serves a paint request
  bool childFailed = false;  // a child control could not be made
};

struct TApplication::Screen {
  int argc = 0;
  std::unique_ptr<QApplication> app;
  std::unique_ptr<TWindow> destroyedMainWindow;
  bool sessionEndAgreed = false;  // the operator let the desktop session end
};

// Text crosses the platform as ISO-8859-1 bytes.
QString FromLatin1(std::string_view bytes);
// A character outside ISO-8859-1 becomes "?", one per character (not per UTF-16 unit).
std::string ToLatin1(const QString& text);

}  // namespace tovrin

#endif  // TOVRIN_PLATFORM_QT_SCREEN_H_
