#include "ui/my_app.h"

#include <memory>

#include "platform/clock.h"
#include "ui/my_window.h"

namespace tovrin {

TMyApp::TMyApp(const char* AName, int& argc, char** argv, TShowCommand show, Clock& clock)
    : TApplication(AName, argc, argv, show), clock_(clock) {}

TMyApp::~TMyApp() = default;

void TMyApp::InitMainWindow() {
  SetMainWindow(std::make_unique<TMyWindow>(nullptr, GetName(), clock_));
}

int WinMain(int& argc, char** argv, TShowCommand show) {
  SystemClock clock;
  TMyApp MyApp(kAppName, argc, argv, show, clock);
  return MyApp.Run();
}

}  // namespace tovrin
