#include "ui/my_window.h"

#include <iterator>

#include "export/export_run.h"
#include "log/contact.h"
#include "log/record.h"
#include "queries/lookup.h"
#include "queries/score.h"
#include "ui/help_text.h"
#include "ui/set_time.h"

namespace tovrin {
namespace {

// Text lengths the fields are made with, the terminating zero counted: the fields take one
// character less.
constexpr std::size_t kCallSignLength = 9;
constexpr std::size_t kCallLength = 9;
constexpr std::size_t kGridLength = 6;
constexpr std::size_t kSignalLength = 4;

constexpr int kFieldX = 170;
constexpr int kFieldWidth = 150;
constexpr int kSignalWidth = 50;
constexpr int kFieldHeight = 25;
constexpr int kListHeight = 100;  // dropped down
constexpr int kButtonWidth = 85;
constexpr int kButtonHeight = 25;

constexpr const char* kBands[] = {"6M", "2M", "222MHZ", "440MHZ", "903MHZ", "1273MHZ"};
constexpr const char* kModes[] = {"FM", "AM", "SSB", "CW", "PACKET", "RTTY"};

// The order Tab moves through the controls: the fields from top to bottom, then the buttons
// row by row.
constexpr int kFocusOrder[] = {
    kCallSignEditId, kCallEditId,     kBandListId,    kModeListId,     kGridEditId,
    kSignalEditId,   kLogButtonId,    kLookupButtonId, kScoreButtonId, kTextButtonId,
    kRtfButtonId,    kHtmlButtonId,   kHelpButtonId,  kSetTimeButtonId, kQuitButtonId,
};

const TResponseEntry<TMyWindow> kResponseTable[] = {
    {kLogButtonId, &TMyWindow::HandleButton1Msg},
    {kHtmlButtonId, &TMyWindow::HandleButton2Msg},
    {kQuitButtonId, &TMyWindow::HandleButton3Msg},
    {kHelpButtonId, &TMyWindow::HandleButton4Msg},
    {kLookupButtonId, &TMyWindow::HandleButton5Msg},
    {kScoreButtonId, &TMyWindow::HandleButton6Msg},
    {kTextButtonId, &TMyWindow::HandleButton7Msg},
    {kRtfButtonId, &TMyWindow::HandleButton8Msg},
    {kSetTimeButtonId, &TMyWindow::HandleButton9Msg},
};

}  // namespace

TMyWindow::TMyWindow(TWindow* AParent, const std::string& ATitle, Clock& clock)
    : TWindow(AParent, ATitle), clock_(clock) {
  Attr.w = kWindowWidth;
  Attr.h = kWindowHeight;
  Attr.style &= ~(kStyleThickFrame | kStyleMaximizeBox);

  Combo1 = MakeChild<TComboBox>(kBandListId, kFieldX, 140, kFieldWidth, kListHeight, 0);
  Combo2 = MakeChild<TComboBox>(kModeListId, kFieldX, 175, kFieldWidth, kListHeight, 0);
  struct ButtonPlace {
    int id;
    const char* caption;
    int x;
    int y;
  };
  constexpr ButtonPlace kButtons[] = {
      {kLogButtonId, "Log", 75, 285},       {kHtmlButtonId, "HTML", 255, 315},
      {kQuitButtonId, "Quit", 255, 345},    {kHelpButtonId, "Help", 75, 345},
      {kLookupButtonId, "Lookup", 165, 285}, {kScoreButtonId, "Score", 255, 285},
      {kTextButtonId, "Text", 75, 315},     {kRtfButtonId, "RTF", 165, 315},
      {kSetTimeButtonId, "Set Time", 165, 345},
  };
  for (const ButtonPlace& button : kButtons) {
    MakeChild<TButton>(button.id, button.caption, button.x, button.y, kButtonWidth,
                       kButtonHeight, false);
  }
  Edit1 = MakeChild<TEdit>(kCallSignEditId, "", kFieldX, 70, kFieldWidth, kFieldHeight,
                           kCallSignLength);
  Edit2 = MakeChild<TEdit>(kCallEditId, "", kFieldX, 105, kFieldWidth, kFieldHeight,
                           kCallLength);
  Edit3 = MakeChild<TEdit>(kGridEditId, "", kFieldX, 210, kFieldWidth, kFieldHeight,
                           kGridLength);
  Edit4 = MakeChild<TEdit>(kSignalEditId, "", kFieldX, 245, kSignalWidth, kFieldHeight,
                           kSignalLength);

  // A screen reader announces each field by the label painted beside it.
  Edit1->SetAccessibleName("Your Callsign");
  Edit2->SetAccessibleName("Call");
  Combo1->SetAccessibleName("Band");
  Combo2->SetAccessibleName("Mode");
  Edit3->SetAccessibleName("Grid");
  Edit4->SetAccessibleName("Signal");
  EnableKeyboardHandling({std::begin(kFocusOrder), std::end(kFocusOrder)});
}

TMyWindow::~TMyWindow() = default;

bool TMyWindow::CanClose() {
  return ShowNotice(this, {kCloseQuestion, kCloseCaption, NoticeKind::kQuestion});
}

void TMyWindow::GetWindowClass(TWindowClass& AWndClass) {
  TWindow::GetWindowClass(AWndClass);
  AWndClass.icon = kWindowIcon;
  AWndClass.background = kLightGrey;
}

void TMyWindow::SetupWindow() {
  TWindow::SetupWindow();
  for (const char* band : kBands) Combo1->AddString(band);
  for (const char* mode : kModes) Combo2->AddString(mode);
}

void TMyWindow::WMPaint(TMessage& Msg) {
  TWindow::WMPaint(Msg);
  DrawBMP();
  DrawText();
}

void TMyWindow::DrawBMP() {
  TPaintContext dc(*this);
  TBitmap logo(kLogoBitmap);
  // Without the logo the window still paints its labels.
  if (logo.IsValid()) dc.DrawBitmap(logo, 0, 0);
}

void TMyWindow::DrawText() {
  TPaintContext dc(*this);
  dc.SetTransparentBackground();
  dc.SetTextColor(kLabelColor);
  for (const WindowLabel& label : kWindowLabels) dc.TextOut(label.x, label.y, label.text);
}

bool TMyWindow::DispatchCommand(int id, TMessage& msg) {
  return Dispatch(*this, kResponseTable, id, msg) || TWindow::DispatchCommand(id, msg);
}

std::string TMyWindow::CallSign() const { return CutToRoom(Edit1->GetText(), kCallSignRoom); }

void TMyWindow::ShowCommandNotice(const Notice& notice) { ShowNotice(this, notice); }

void TMyWindow::HandleButton1Msg(TMessage&) {
  ContactTexts texts;
  texts.callSign = CallSign();
  texts.call = CutToRoom(Edit2->GetText(), kFieldRoom);
  texts.grid = CutToRoom(Edit3->GetText(), kFieldRoom);
  texts.signal = CutToRoom(Edit4->GetText(), kSignalRoom);
  texts.band = CutToRoom(Combo1->GetText(), kFieldRoom);
  texts.mode = CutToRoom(Combo2->GetText(), kFieldRoom);
  ShowCommandNotice(LogContact(texts, clock_));
}

void TMyWindow::HandleButton2Msg(TMessage&) {
  ShowCommandNotice(ExportLog(ExportFormat::kHtml, CallSign()));
}

void TMyWindow::HandleButton3Msg(TMessage&) {
  // After Yes the window is gone: nothing of it may be touched here any more.
  if (CanClose()) Destroy();
}

void TMyWindow::HandleButton4Msg(TMessage&) {
  ShowCommandNotice({HelpText(), kHelpCaption, NoticeKind::kPlain});
}

void TMyWindow::HandleButton5Msg(TMessage&) {
  ShowCommandNotice(Lookup(CallSign(), CutToRoom(Edit2->GetText(), kFieldRoom)));
}

void TMyWindow::HandleButton6Msg(TMessage&) { ShowCommandNotice(Score(CallSign())); }

void TMyWindow::HandleButton7Msg(TMessage&) {
  ShowCommandNotice(ExportLog(ExportFormat::kText, CallSign()));
}

void TMyWindow::HandleButton8Msg(TMessage&) {
  ShowCommandNotice(ExportLog(ExportFormat::kRtf, CallSign()));
}

void TMyWindow::HandleButton9Msg(TMessage&) { RunSetTime(*this, clock_); }

}  // namespace tovrin
