#ifndef TOVRIN_PLATFORM_QT_WIDGET_OF_H_
#define TOVRIN_PLATFORM_QT_WIDGET_OF_H_

// For the platform's own implementation (and widget tests): the toolkit widget behind a window
// or a control, so that a dialog can be parented to its owner. nullptr while the screen side
// does not exist.

class QWidget;

namespace tovrin {

class TControl;
class TWindow;

QWidget* WidgetOf(TWindow& window);
QWidget* WidgetOf(TControl& control);

}  // namespace tovrin

#endif  // TOVRIN_PLATFORM_QT_WIDGET_OF_H_
