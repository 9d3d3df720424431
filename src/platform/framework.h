#ifndef TOVRIN_PLATFORM_FRAMEWORK_H_
#define TOVRIN_PLATFORM_FRAMEWORK_H_

// Tovrin's own small window framework: an application with its message loop and status, a
// top-level window with child controls known by id and a response table that routes a button
// click to one handler, the controls the main window needs, notices and the beep, and a paint
// context. The program above this layer sees no toolkit type; the implementation is in qt/.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/notice.h"

namespace tovrin {

class TApplication;
class TInputDialog;
class TWindow;

// The framework's record of one message. The program's handlers take it and never read it.
struct TMessage {
  int id = 0;
};

// Status codes of a failed start-up, as the framework's error notice shows them.
inline constexpr int kStatusOk = 0;
inline constexpr int kErrorChildControl = -1;  // a child control could not be created
inline constexpr int kErrorNoMainWindow = -3;  // no valid main window
inline constexpr int kErrorCreateWindow = -5;  // the screen window could not be created
inline constexpr int kErrorOutOfMemory = -6;
// Exit status when there is no display to show a window on.
inline constexpr int kExitNoDisplay = 2;

// How the first window is shown.
enum class TShowCommand { kNormal, kMinimized };

struct TColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

// Window style bits, combined with |. A top-level window starts as kOverlapped.
inline constexpr std::uint32_t kStyleCaption = 1u << 0;     // title bar and thin border
inline constexpr std::uint32_t kStyleSysMenu = 1u << 1;     // system menu and close button
inline constexpr std::uint32_t kStyleThickFrame = 1u << 2;  // sizing border
inline constexpr std::uint32_t kStyleMinimizeBox = 1u << 3;
inline constexpr std::uint32_t kStyleMaximizeBox = 1u << 4;
inline constexpr std::uint32_t kStyleOverlapped =
    kStyleCaption | kStyleSysMenu | kStyleThickFrame | kStyleMinimizeBox | kStyleMaximizeBox;
// Marks a value of TWindowAttr the system chooses.
inline constexpr int kUseDefault = -1;

// The frame a top-level window without sizing border gets: a thin line around it and a title
// bar. The client area is the outer size less these.
inline constexpr int kThinBorder = 1;
inline constexpr int kTitleBarHeight = 20;

// What a top-level window is created with. Sizes are outer sizes, frame included.
struct TWindowAttr {
  std::string title;
  std::uint32_t style = kStyleOverlapped;
  int x = kUseDefault;
  int y = kUseDefault;
  int w = kUseDefault;
  int h = kUseDefault;
};

// The class attributes of a window: its icon resource and background colour.
struct TWindowClass {
  std::string icon;  // resource name; empty for the framework's standard icon
  TColor background{255, 255, 255};
};

// The stock light-grey brush.
inline constexpr TColor kLightGrey{192, 192, 192};

// A child control: a position and size in the parent's client area, a caption or initial text
// and a control id. Its screen control exists from the parent's creation to its destruction.
// Each kind of control makes its own screen control (MakeScreenControl) and reads its own text.
class TControl {
 public:
  enum class Kind { kEdit, kComboBox, kButton };

  TControl(TWindow* parent, int id, std::string text, int x, int y, int w, int h);
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  virtual Kind GetKind() const = 0;
  int GetId() const { return id_; }
  int GetX() const { return x_; }
  int GetY() const { return y_; }
  int GetWidth() const { return w_; }
  int GetHeight() const { return h_; }
  TWindow* GetParent() const { return parent_; }

  // The control's text as ISO-8859-1 bytes; a character outside that set reads as "?". Before
  // the screen control exists, the text it is made with.
  virtual std::string GetText() const;
  // The name a screen reader announces for the control.
  void SetAccessibleName(std::string name);

  // Makes the screen control inside the parent's screen window; false when that fails.
  bool Create();

  struct Screen;
  Screen* GetScreen() const { return screen_.get(); }

 protected:
  // Makes this kind's screen control, placed in the parent's screen window, into `screen`.
  // Create then gives it what every kind shares: focus by click, its accessible name, showing.
  virtual void MakeScreenControl(Screen& screen) = 0;
  // The caption or initial text the control was made with.
  const std::string& GetInitialText() const { return text_; }

 private:
  TWindow* parent_;
  int id_;
  std::string text_;
  std::string accessibleName_;
  int x_, y_, w_, h_;
  std::unique_ptr<Screen> screen_;
};

// A single-line edit. `textLength` counts the terminating zero: the field takes at most
// textLength - 1 characters (0 sets no limit).
class TEdit : public TControl {
 public:
  TEdit(TWindow* parent, int id, std::string text, int x, int y, int w, int h,
        std::size_t textLength);
  Kind GetKind() const override { return Kind::kEdit; }
  std::string GetText() const override;
  int GetLimit() const { return limit_; }

 protected:
  void MakeScreenControl(Screen& screen) override;

 private:
  int limit_;
};

// An editable drop-down list. `h` is its height with the list dropped down. The list keeps its
// items sorted, case-insensitive with digits before letters, and never takes what the operator
// types into its text part.
class TComboBox : public TControl {
 public:
  TComboBox(TWindow* parent, int id, int x, int y, int w, int h, std::size_t textLength);
  Kind GetKind() const override { return Kind::kComboBox; }
  std::string GetText() const override;
  void AddString(std::string_view item);
  std::vector<std::string> GetItems() const;
  // The index of the selected item, -1 when none is.
  int GetSelIndex() const;

 protected:
  void MakeScreenControl(Screen& screen) override;

 private:
  std::vector<std::string> items_;
};

// A push button. A click is routed to its parent's response table under the button's id.
class TButton : public TControl {
 public:
  TButton(TWindow* parent, int id, std::string text, int x, int y, int w, int h, bool isDefault);
  Kind GetKind() const override { return Kind::kButton; }
  std::string GetText() const override;
  bool IsDefault() const { return isDefault_; }

 protected:
  void MakeScreenControl(Screen& screen) override;

 private:
  bool isDefault_;
};

// One row of a window's response table: a control id and the handler its click runs.
template <class Window>
struct TResponseEntry {
  int id;
  void (Window::*handler)(TMessage&);
};

// Looks `id` up in `table` and runs the handler found; false when the table has none.
template <class Window, std::size_t N>
bool Dispatch(Window& window, const TResponseEntry<Window> (&table)[N], int id, TMessage& msg) {
  for (const TResponseEntry<Window>& entry : table) {
    if (entry.id == id) {
      (window.*entry.handler)(msg);
      return true;
    }
  }
  return false;
}

// A window. The framework's plain window is a top-level window with a title; its child
// controls are made with MakeChild and owned by it.
class TWindow {
 public:
  TWindow(TWindow* parent, std::string title);
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // True when the window may close; the plain window always may.
  virtual bool CanClose();
  // Fills the class attributes; the plain window keeps the defaults.
  virtual void GetWindowClass(TWindowClass& wndClass);
  // Runs once the screen window exists; the plain window creates its screen controls here.
  virtual void SetupWindow();
  // Paints the client area. The framework has erased the background when this runs.
  virtual void WMPaint(TMessage& msg);

  // Makes the screen window with its controls. Returns kStatusOk or a negative error code.
  int Create();
  void Show(TShowCommand show);
  // Destroys the screen window and its controls. Destroying the main window ends the loop.
  void Destroy();
  // True while the screen window exists.
  bool IsWindow() const;

  // The application the window belongs to.
  TApplication* GetApplication();
  TWindow* GetParent() const { return parent_; }
  const std::vector<std::unique_ptr<TControl>>& GetChildren() const { return children_; }
  // The child with this control id, or nullptr.
  TControl* ChildWithId(int id) const;

  // Makes a child control of this window; the window owns it.
  template <class Control, class... Args>
  Control* MakeChild(Args&&... args) {
    auto control = std::make_unique<Control>(this, std::forward<Args>(args)...);
    Control* raw = control.get();
    children_.push_back(std::move(control));
    return raw;
  }

  // Lets Tab and Shift+Tab move the focus through the controls with these ids, in this order;
  // the first of them has the focus when the window first shows.
  void EnableKeyboardHandling(const std::vector<int>& focusOrder);
  // Routes a command (a button click) through the response table; unknown ids change nothing.
  void RouteCommand(int id);

  // The window's screen side, known only to the implementation.
  struct Screen;
  Screen* GetScreen() const { return screen_.get(); }

  TWindowAttr Attr;

 protected:
  // Looks a control id up in the window's response table. The plain window has none.
  virtual bool DispatchCommand(int id, TMessage& msg);

 private:
  TWindow* parent_;
  std::vector<std::unique_ptr<TControl>> children_;
  std::vector<int> focusOrder_;
  std::unique_ptr<Screen> screen_;
};

// The application: a name, the main window, the message loop and a status that becomes the
// exit status. There is one at a time; make it before any window.
class TApplication {
 public:
  TApplication(std::string name, int& argc, char** argv, TShowCommand show = TShowCommand::kNormal);
  virtual ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // The application being run, or nullptr.
  static TApplication* Current();

  // Makes and shows the main window and runs the message loop until the quit request.
  // Returns the status: 0 after a normal close, negative after a failed start-up.
  int Run();

  // Runs `dialog` modal, deletes it and returns what it answered (kIdOk or kIdCancel).
  int ExecDialog(TInputDialog* dialog);

  // True when the program may close: the main window's answer.
  virtual bool CanClose();
  // The system's query before the desktop session ends; true lets it end, and the system's
  // quit request that follows then ends the program without a second question.
  bool QueryEndSession();

  const std::string& GetName() const { return name_; }
  int GetStatus() const { return status_; }
  void SetStatus(int status) { status_ = status; }
  TWindow* GetMainWindow() const { return mainWindow_.get(); }
  // True when a display was found and windows can be made.
  bool HasDisplay() const;

  // Called by a window when its screen window is destroyed.
  void WindowDestroyed(TWindow* window);

 protected:
  // Makes the main window object; the plain application makes a plain window.
  virtual void InitMainWindow();
  void SetMainWindow(std::unique_ptr<TWindow> window) { mainWindow_ = std::move(window); }

 private:
  // The framework's notice for a failed start-up; answers true for Yes.
  bool ErrorNotice(int code);

  struct Screen;
  std::string name_;
  TShowCommand show_;
  int status_ = kStatusOk;
  std::unique_ptr<TWindow> mainWindow_;
  std::unique_ptr<Screen> screen_;
};

// Shows a modal notice owned by `owner` (none for nullptr), after the beep when it asks for one.
// For a question, answers true when Yes was pressed; false for No or when it could not be shown.
bool ShowNotice(TWindow* owner, const Notice& notice);
// The system's exclamation sound.
void Beep();

// A bitmap loaded from the program's resources by name; empty when there is none by that name.
class TBitmap {
 public:
  explicit TBitmap(std::string_view name);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  bool IsValid() const;
  int Width() const;
  int Height() const;

  struct Image;
  const Image* GetImage() const { return image_.get(); }

 private:
  std::unique_ptr<Image> image_;
};

// A drawing context for a window's whole client area, valid while the window paints. All it
// acquires is released when it goes away.
class TPaintContext {
 public:
  explicit TPaintContext(TWindow& window);
  ~TPaintContext();
  TPaintContext(const TPaintContext&) = delete;
  TPaintContext& operator=(const TPaintContext&) = delete;

  bool IsValid() const;
  // Copies the bitmap pixel for pixel, at its natural size, with its top-left corner at (x, y).
  void DrawBitmap(const TBitmap& bitmap, int x, int y);
  // Text is drawn without filling its cell.
  void SetTransparentBackground();
  void SetTextColor(TColor color);
  // Draws ISO-8859-1 bytes with the top-left corner of the text at (x, y), in the default font.
  void TextOut(int x, int y, std::string_view text);

  struct Painter;

 private:
  std::unique_ptr<Painter> painter_;
  TColor textColor_{0, 0, 0};
  bool transparent_ = false;
};

}  // namespace tovrin

#endif  // TOVRIN_PLATFORM_FRAMEWORK_H_
