#ifndef TOVRIN_PLATFORM_INPUT_DIALOG_H_
#define TOVRIN_PLATFORM_INPUT_DIALOG_H_

#include <cstddef>
#include <string>

namespace tovrin {

class TWindow;

// What a modal dialog answers.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// The standard one-line input dialog: a caption, a prompt, and an edit field that starts with the
// text of `buffer` and takes at most bufferSize - 1 characters. OK copies the edited text back
// into `buffer`; Cancel leaves it alone. Run it with TApplication::ExecDialog.
class TInputDialog {
 public:
  TInputDialog(TWindow* parent, std::string caption, std::string prompt, std::string& buffer,
               std::size_t bufferSize);
  virtual ~TInputDialog();
  TInputDialog(const TInputDialog&) = delete;
  TInputDialog& operator=(const TInputDialog&) = delete;

  // Shows the dialog modal to its parent and waits; returns kIdOk or kIdCancel. When the dialog
  // cannot be shown (its template is missing or unusable) it changes nothing and returns the
  // framework's kErrorCreateWindow.
  virtual int Execute();

 private:
  TWindow* parent_;
  std::string caption_;
  std::string prompt_;
  std::string& buffer_;
  std::size_t bufferSize_;
};

}  // namespace tovrin

#endif  // TOVRIN_PLATFORM_INPUT_DIALOG_H_
