#ifndef TOVRIN_TESTS_UI_NOTICE_ANSWERER_H_
#define TOVRIN_TESTS_UI_NOTICE_ANSWERER_H_

#include <QMessageBox>
#include <functional>
#include <string>
#include <vector>

namespace tovrin::testing {

// A modal window that came up, as the operator saw it.
struct SeenModal {
  std::string caption;
  std::string text;  // a notice's text; empty for other dialogs
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  std::vector<std::string> buttons;
  Qt::TextFormat format = Qt::AutoText;
  QWidget* owner = nullptr;
  bool isNotice = false;
};

// Runs `action` and answers every modal window it brings up, in turn: a notice with the next
// button of `answers` that it has (else its first button), any other dialog by cancelling it.
// Returns what came up, in order.
std::vector<SeenModal> AnswerModals(const std::function<void()>& action,
                                    std::vector<QMessageBox::StandardButton> answers = {});

}  // namespace tovrin::testing

#endif  // TOVRIN_TESTS_UI_NOTICE_ANSWERER_H_
