#include <QApplication>
#include <QMessageBox>

#include "platform/framework.h"
#include "platform/qt/screen.h"
#include "platform/qt/widget_of.h"

namespace tovrin {
namespace {

QMessageBox::Icon IconOf(NoticeKind kind) {
  switch (kind) {
    case NoticeKind::kInformation:
      return QMessageBox::Information;
    case NoticeKind::kError:
      return QMessageBox::Critical;
    case NoticeKind::kQuestion:
      return QMessageBox::Question;
    case NoticeKind::kPlain:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

bool ShowNotice(TWindow* owner, const Notice& notice) {
  if (QApplication::instance() == nullptr) return false;
  if (notice.beep) Beep();
  const bool question = notice.kind == NoticeKind::kQuestion;
  QMessageBox box(IconOf(notice.kind), FromLatin1(notice.caption), FromLatin1(notice.text),
                  question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                  owner != nullptr ? WidgetOf(*owner) : nullptr);
  // Texts carry what operators typed and what log files hold: never read them as markup.
  box.setTextFormat(Qt::PlainText);
  const int answer = box.exec();
  return question ? answer == QMessageBox::Yes : true;
}

void Beep() { QApplication::beep(); }

}  // namespace tovrin
