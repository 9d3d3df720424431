#include "notice_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace tovrin::testing {

std::vector<SeenModal> AnswerModals(const std::function<void()>& action,
                                    std::vector<QMessageBox::StandardButton> answers) {
  std::vector<SeenModal> seen;
  std::size_t next = 0;
  QTimer poll;
  poll.setInterval(2);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    SeenModal shown;
    shown.caption = modal->windowTitle().toStdString();
    shown.owner = modal->parentWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      shown.isNotice = true;
      shown.text = box->text().toStdString();
      shown.icon = box->icon();
      shown.format = box->textFormat();
      for (QAbstractButton* button : box->buttons()) {
        shown.buttons.push_back(button->text().remove('&').toStdString());
      }
      // A notice without the button asked for (an OK notice asked for No) takes its first one.
      QAbstractButton* press = next < answers.size() ? box->button(answers[next]) : nullptr;
      if (press != nullptr) {
        ++next;
      } else {
        press = box->buttons().value(0);
      }
      seen.push_back(shown);
      if (press != nullptr) press->click();
      return;
    }
    seen.push_back(shown);
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  });
  poll.start();
  action();
  poll.stop();
  return seen;
}

}  // namespace tovrin::testing
