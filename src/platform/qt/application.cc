#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSessionManager>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/framework.h"
#include "platform/input_dialog.h"
#include "platform/qt/screen.h"

namespace tovrin {
namespace {

TApplication* current = nullptr;

constexpr const char kErrorNoticeFormat[] = "Error received: error code = %d\nOK to proceed ?";

// Messages the toolkit gives while it connects to the display. They are held back: a failure
// to connect ends the program with one line of ours instead of the toolkit's crash.
struct StartupMessages {
  QtMessageHandler previous = nullptr;
  std::vector<std::pair<QtMsgType, QString>> held;
  std::string name;
};
StartupMessages* startup = nullptr;

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    const QString display = qEnvironmentVariable("DISPLAY");
    std::fprintf(stderr, "%s: cannot open the display%s%s; no window can be shown.\n",
                 startup->name.c_str(), display.isEmpty() ? "" : " ",
                 display.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(kExitNoDisplay);
  }
  (void)context;
  startup->held.emplace_back(type, text);
}

// Without a platform chosen by hand, a desktop session must name its display.
bool DisplayNamed() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
  return true;
#endif
}

// Once the operator has let the desktop session end, the system ends the program with a quit
// request. The toolkit would close the main window through the close question a second time;
// this destroys it without asking.
class SessionEndQuit : public QObject {
 public:
  SessionEndQuit(TApplication& app, const bool& agreed) : app_(app), agreed_(agreed) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit && agreed_) {
      if (TWindow* window = app_.GetMainWindow()) window->Destroy();
    }
    return false;
  }

 private:
  TApplication& app_;
  const bool& agreed_;
};

}  // namespace

TApplication::TApplication(std::string name, int& argc, char** argv, TShowCommand show)
    : name_(std::move(name)), show_(show), screen_(std::make_unique<Screen>()) {
  current = this;
  if (QApplication::instance() != nullptr) return;  // tests share one toolkit application
  if (!DisplayNamed()) {
    std::fprintf(stderr, "%s: no display is set (DISPLAY is empty); no window can be shown.\n",
                 name_.c_str());
    status_ = kExitNoDisplay;
    return;
  }
  StartupMessages messages;
  messages.name = name_;
  startup = &messages;
  messages.previous = qInstallMessageHandler(HoldStartupMessage);
  screen_->argc = argc;
  screen_->app = std::make_unique<QApplication>(screen_->argc, argv);
  qInstallMessageHandler(messages.previous);
  startup = nullptr;
  for (const auto& [type, text] : messages.held) {
    qt_message_output(type, QMessageLogContext(), text);
  }
  argc = screen_->argc;
  QApplication::setApplicationName(FromLatin1(name_));
  // The program ends when its main window is destroyed, not when the last window hides.
  QApplication::setQuitOnLastWindowClosed(false);
  QObject::connect(screen_->app.get(), &QGuiApplication::commitDataRequest,
                   [this](QSessionManager& manager) {
                     // Ask the session manager for the screen once: asking again after the
                     // release would start a second interaction that nobody ends. A question
                     // that cannot be asked counts as No.
                     const bool mayAsk = manager.allowsInteraction();
                     screen_->sessionEndAgreed = false;
                     const bool mayEnd = mayAsk && QueryEndSession();
                     if (mayAsk) manager.release();
                     if (!mayEnd) manager.cancel();
                   });
}

TApplication::~TApplication() {
  mainWindow_.reset();
  screen_->destroyedMainWindow.reset();
  if (current == this) current = nullptr;
}

TApplication* TApplication::Current() { return current; }

bool TApplication::HasDisplay() const { return QApplication::instance() != nullptr; }

void TApplication::InitMainWindow() { SetMainWindow(std::make_unique<TWindow>(nullptr, name_)); }

int TApplication::Run() {
  if (!HasDisplay()) return status_;
  if (status_ == kStatusOk) InitMainWindow();
  if (status_ == kStatusOk) {
    if (mainWindow_ == nullptr) {
      status_ = kErrorNoMainWindow;
    } else if (const int created = mainWindow_->Create(); created != kStatusOk) {
      status_ = created;
    } else {
      mainWindow_->Show(show_);
    }
  }
  if (status_ != kStatusOk) {
    // Whichever button is pressed, no loop runs.
    ErrorNotice(status_);
    if (status_ != kErrorNoMainWindow) ErrorNotice(kErrorNoMainWindow);
    status_ = kErrorNoMainWindow;
    return status_;
  }
  SessionEndQuit sessionEndQuit(*this, screen_->sessionEndAgreed);
  QCoreApplication::instance()->installEventFilter(&sessionEndQuit);
  status_ = QApplication::exec();
  return status_;
}

bool TApplication::ErrorNotice(int code) {
  char text[sizeof kErrorNoticeFormat + 16];
  std::snprintf(text, sizeof text, kErrorNoticeFormat, code);
  QMessageBox box(QMessageBox::Critical, FromLatin1(name_), QString::fromLatin1(text),
                  QMessageBox::Yes | QMessageBox::No);
  box.setTextFormat(Qt::PlainText);
  return box.exec() == QMessageBox::Yes;
}

int TApplication::ExecDialog(TInputDialog* dialog) {
  if (dialog == nullptr) return kIdCancel;
  const int result = dialog->Execute();
  delete dialog;
  // A dialog that could not be shown is reported as a failed start-up is; No ends the program
  // at once, without the close question.
  if (result < 0 && !ErrorNotice(result)) QCoreApplication::exit(result);
  return result;
}

bool TApplication::CanClose() { return mainWindow_ == nullptr || mainWindow_->CanClose(); }

bool TApplication::QueryEndSession() {
  screen_->sessionEndAgreed = CanClose();
  return screen_->sessionEndAgreed;
}

void TApplication::WindowDestroyed(TWindow* window) {
  if (window == nullptr || window != mainWindow_.get()) return;
  // The window object may still be running one of its own handlers: keep it until the end.
  screen_->destroyedMainWindow = std::move(mainWindow_);
  QCoreApplication::exit(status_);
}

}  // namespace tovrin
