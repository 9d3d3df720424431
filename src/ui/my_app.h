#ifndef TOVRIN_UI_MY_APP_H_
#define TOVRIN_UI_MY_APP_H_

#include "base/clock.h"
#include "platform/framework.h"

namespace tovrin {

inline constexpr char kAppName[] = "Tovrin v2.0";

// The application: its main window is a TMyWindow titled with the application's name.
class TMyApp : public TApplication {
 public:
  TMyApp(const char* AName, int& argc, char** argv, TShowCommand show, Clock& clock);
  ~TMyApp() override;

 protected:
  void InitMainWindow() override;

 private:
  Clock& clock_;
};

// The entry point: builds the application, runs it and returns its status, 0 after a normal
// close. The command line is handed to the toolkit only.
int WinMain(int& argc, char** argv, TShowCommand show = TShowCommand::kNormal);

}  // namespace tovrin

#endif  // TOVRIN_UI_MY_APP_H_
