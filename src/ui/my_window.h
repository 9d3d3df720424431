#ifndef TOVRIN_UI_MY_WINDOW_H_
#define TOVRIN_UI_MY_WINDOW_H_

#include <string>

#include "base/clock.h"
#include "base/notice.h"
#include "platform/framework.h"

namespace tovrin {

// Control ids of the main window.
inline constexpr int kBandListId = 101;
inline constexpr int kModeListId = 102;
inline constexpr int kLogButtonId = 103;
inline constexpr int kHtmlButtonId = 104;
inline constexpr int kQuitButtonId = 105;
inline constexpr int kHelpButtonId = 106;
inline constexpr int kLookupButtonId = 107;
inline constexpr int kScoreButtonId = 108;
inline constexpr int kTextButtonId = 109;
inline constexpr int kRtfButtonId = 110;
inline constexpr int kSetTimeButtonId = 111;
inline constexpr int kCallSignEditId = 112;
inline constexpr int kCallEditId = 113;
inline constexpr int kGridEditId = 114;
inline constexpr int kSignalEditId = 115;

// The window's outer size, frame included.
inline constexpr int kWindowWidth = 350;
inline constexpr int kWindowHeight = 420;

inline constexpr char kLogoBitmap[] = "BITMAP_1";
inline constexpr char kWindowIcon[] = "ICON_1";
inline constexpr TColor kLabelColor{0, 0, 255};

inline constexpr char kCloseQuestion[] = "Do you really want to quit?";
inline constexpr char kCloseCaption[] = "Really quit?";

// A text the window paints, with the top-left corner of the text at (x, y).
struct WindowLabel {
  const char* text;
  int x;
  int y;
};
inline constexpr WindowLabel kWindowLabels[] = {
    {"Your Callsign: ", 20, 70}, {"Call: ", 20, 105}, {"Band: ", 20, 140},
    {"Mode: ", 20, 175},         {"Grid: ", 20, 210}, {"Signal: ", 20, 245},
    {"Logging", 10, 285},        {"Output", 10, 315}, {"Misc.", 10, 345},
};

// The main window: the logo, nine painted labels, four edit fields, the band and mode lists
// and the nine command buttons. It holds every command; each reads the fields, runs one command
// of the core and shows the notice that command hands back. No command writes into a field.
class TMyWindow : public TWindow {
 public:
  // `clock` is the computer's clock in the program and a fake one in tests; it must outlive the
  // window.
  TMyWindow(TWindow* AParent, const std::string& ATitle, Clock& clock);
  ~TMyWindow() override;

  // The close question: true when the operator answers Yes.
  bool CanClose() override;
  void GetWindowClass(TWindowClass& AWndClass) override;
  void SetupWindow() override;
  void WMPaint(TMessage& Msg) override;
  virtual void DrawBMP();
  virtual void DrawText();

  void HandleButton1Msg(TMessage& Msg);  // Log
  void HandleButton2Msg(TMessage& Msg);  // HTML
  void HandleButton3Msg(TMessage& Msg);  // Quit
  void HandleButton4Msg(TMessage& Msg);  // Help
  void HandleButton5Msg(TMessage& Msg);  // Lookup
  void HandleButton6Msg(TMessage& Msg);  // Score
  void HandleButton7Msg(TMessage& Msg);  // Text
  void HandleButton8Msg(TMessage& Msg);  // RTF
  void HandleButton9Msg(TMessage& Msg);  // Set Time

  TEdit* Edit1;       // "Your Callsign"
  TEdit* Edit2;       // "Call"
  TEdit* Edit3;       // "Grid"
  TEdit* Edit4;       // "Signal"
  TComboBox* Combo1;  // "Band"
  TComboBox* Combo2;  // "Mode"

 protected:
  bool DispatchCommand(int id, TMessage& msg) override;

 private:
  // The operator's callsign as the commands read it.
  std::string CallSign() const;
  void ShowCommandNotice(const Notice& notice);

  Clock& clock_;
};

}  // namespace tovrin

#endif  // TOVRIN_UI_MY_WINDOW_H_
