#include "platform/input_dialog.h"

namespace tovrin {

TInputDialog::TInputDialog(TWindow* parent, std::string caption, std::string prompt,
                           std::string& buffer, std::size_t bufferSize)
    : parent_(parent),
      caption_(std::move(caption)),
      prompt_(std::move(prompt)),
      buffer_(buffer),
      bufferSize_(bufferSize) {}

TInputDialog::~TInputDialog() = default;

int TInputDialog::Execute() { return kIdCancel; }

}  // namespace tovrin
