#include <QIcon>
#include <QWidget>
#include <utility>

#include "platform/framework.h"
#include "platform/qt/frame_widget.h"
#include "platform/qt/screen.h"
#include "platform/qt/widget_of.h"

namespace tovrin {
namespace {

Qt::WindowFlags FlagsOf(std::uint32_t style) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
  if (style & kStyleCaption) flags |= Qt::WindowTitleHint;
  if (style & kStyleSysMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & kStyleMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  if (style & kStyleMaximizeBox) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

constexpr int kThickBorder = 4;

}  // namespace

TWindow::TWindow(TWindow* parent, std::string title) : parent_(parent) {
  Attr.title = std::move(title);
}

TWindow::~TWindow() {
  children_.clear();
  if (screen_ != nullptr) {
    delete screen_->widget.data();
    delete screen_->dying.data();
  }
}

bool TWindow::CanClose() { return true; }

void TWindow::GetWindowClass(TWindowClass&) {}

void TWindow::SetupWindow() {
  for (const std::unique_ptr<TControl>& child : children_) {
    if (!child->Create()) screen_->childFailed = true;
  }
}

void TWindow::WMPaint(TMessage&) {}

bool TWindow::DispatchCommand(int, TMessage&) { return false; }

void TWindow::RouteCommand(int id) {
  TMessage msg{id};
  DispatchCommand(id, msg);
}

TApplication* TWindow::GetApplication() { return TApplication::Current(); }

TControl* TWindow::ChildWithId(int id) const {
  for (const std::unique_ptr<TControl>& child : children_) {
    if (child->GetId() == id) return child.get();
  }
  return nullptr;
}

void TWindow::EnableKeyboardHandling(const std::vector<int>& focusOrder) {
  focusOrder_ = focusOrder;
}

int TWindow::Create() {
  if (QApplication::instance() == nullptr) return kErrorCreateWindow;
  TWindowClass windowClass;
  GetWindowClass(windowClass);
  screen_ = std::make_unique<Screen>();
  auto* widget = new FrameWidget(*this, windowClass);
  screen_->widget = widget;
  widget->setWindowFlags(FlagsOf(Attr.style));
  widget->setWindowTitle(FromLatin1(Attr.title));
  widget->setAccessibleName(FromLatin1(Attr.title));
  if (!windowClass.icon.empty()) {
    widget->setWindowIcon(QIcon(QStringLiteral(":/") + FromLatin1(windowClass.icon)));
  }
  // Attr holds outer sizes; the frame takes its share, and the rest is the client area.
  const int border = (Attr.style & kStyleThickFrame) ? kThickBorder : kThinBorder;
  const int title = (Attr.style & kStyleCaption) ? kTitleBarHeight : 0;
  if (Attr.w != kUseDefault && Attr.h != kUseDefault) {
    const QSize client(Attr.w - 2 * border, Attr.h - 2 * border - title);
    if (Attr.style & kStyleThickFrame) {
      widget->resize(client);
    } else {
      widget->setFixedSize(client);
    }
  }
  if (Attr.x != kUseDefault && Attr.y != kUseDefault) widget->move(Attr.x, Attr.y);

  SetupWindow();
  if (screen_->childFailed) {
    delete widget;
    screen_.reset();
    return kErrorChildControl;
  }
  if (!focusOrder_.empty()) {
    QWidget* previous = nullptr;
    for (int id : focusOrder_) {
      TControl* control = ChildWithId(id);
      QWidget* next = control != nullptr ? WidgetOf(*control) : nullptr;
      if (next == nullptr) continue;
      next->setFocusPolicy(Qt::StrongFocus);
      if (previous != nullptr) {
        QWidget::setTabOrder(previous, next);
      } else {
        // Left to itself the toolkit would start on whichever control comes first in its own
        // chain, a button that Enter would press.
        next->setFocus(Qt::OtherFocusReason);
      }
      previous = next;
    }
  }
  return kStatusOk;
}

void TWindow::Show(TShowCommand show) {
  if (!IsWindow()) return;
  if (show == TShowCommand::kMinimized) {
    screen_->widget->showMinimized();
  } else {
    screen_->widget->show();
  }
}

void TWindow::Destroy() {
  if (!IsWindow()) return;
  QWidget* widget = screen_->widget;
  screen_->widget = nullptr;
  screen_->dying = widget;
  // The click that led here may still be on its way out of a child: delete once it is done.
  widget->hide();
  widget->deleteLater();
  if (TApplication* app = GetApplication()) app->WindowDestroyed(this);
}

bool TWindow::IsWindow() const { return screen_ != nullptr && screen_->widget != nullptr; }

QWidget* WidgetOf(TWindow& window) {
  return window.GetScreen() != nullptr ? window.GetScreen()->widget.data() : nullptr;
}

QWidget* WidgetOf(TControl& control) {
  return control.GetScreen() != nullptr ? control.GetScreen()->widget.data() : nullptr;
}

}  // namespace tovrin
