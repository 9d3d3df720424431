#include "platform/input_dialog.h"

#include <QDialog>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "platform/framework.h"
#include "platform/qt/screen.h"
#include "platform/qt/widget_of.h"

namespace tovrin {

namespace {

// The dialog's layout lives in the program's resources, in dialog units.
constexpr const char* kTemplatePath = ":/dialogs/input_dialog.json";
constexpr int kPromptId = 4091;
constexpr int kEditId = 4090;

struct ControlTemplate {
  int id = 0;
  QString kind;  // "static", "edit" or "button"
  QString text;
  int x = 0, y = 0, width = 0, height = 0;
  QStringList styles;
};

struct DialogTemplate {
  QStringList styles;
  int x = 0, y = 0, width = 0, height = 0;
  QString fontFace;
  int fontPoints = 0;
  std::vector<ControlTemplate> controls;
};

QStringList Styles(const QJsonValue& value) {
  QStringList styles;
  // Read through a const array: no copy of it, and no conversion of each element.
  const QJsonArray array = value.toArray();
  for (const auto& style : array) styles << style.toString();
  return styles;
}

std::optional<DialogTemplate> LoadTemplate() {
  QFile file(QString::fromLatin1(kTemplatePath));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
  if (!document.isObject()) return std::nullopt;
  const QJsonObject root = document.object();
  DialogTemplate dialog;
  dialog.styles = Styles(root["styles"]);
  dialog.x = root["x"].toInt();
  dialog.y = root["y"].toInt();
  dialog.width = root["width"].toInt();
  dialog.height = root["height"].toInt();
  dialog.fontFace = root["font"]["face"].toString();
  dialog.fontPoints = root["font"]["points"].toInt();
  const QJsonArray controls = root["controls"].toArray();
  for (const auto& value : controls) {
    const QJsonObject control = value.toObject();
    dialog.controls.push_back({control["id"].toInt(), control["kind"].toString(),
                               control["text"].toString(), control["x"].toInt(),
                               control["y"].toInt(), control["width"].toInt(),
                               control["height"].toInt(), Styles(control["styles"])});
  }
  if (dialog.width <= 0 || dialog.height <= 0 || dialog.controls.empty()) return std::nullopt;
  return dialog;
}

// Dialog units: a quarter of the dialog font's average character width across, an eighth of
// its character height down.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    across_ = metrics.averageCharWidth();
    down_ = metrics.height();
  }
  int X(int units) const { return (units * across_ + 2) / 4; }
  int Y(int units) const { return (units * down_ + 4) / 8; }

 private:
  int across_ = 0;
  int down_ = 0;
};

}  // namespace

TInputDialog::TInputDialog(TWindow* parent, std::string caption, std::string prompt,
                           std::string& buffer, std::size_t bufferSize)
    : parent_(parent),
      caption_(std::move(caption)),
      prompt_(std::move(prompt)),
      buffer_(buffer),
      bufferSize_(bufferSize) {}

TInputDialog::~TInputDialog() = default;

int TInputDialog::Execute() {
  const std::optional<DialogTemplate> layout = LoadTemplate();
  if (!layout) return kErrorCreateWindow;
  QWidget* owner = parent_ != nullptr ? WidgetOf(*parent_) : nullptr;

  // A title bar, and a close box only when the template asks for a system menu.
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
  if (layout->styles.contains(QStringLiteral("caption"))) flags |= Qt::WindowTitleHint;
  if (layout->styles.contains(QStringLiteral("sysmenu"))) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  }
  QDialog dialog(owner, flags);
  dialog.setWindowModality(owner != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  dialog.setWindowTitle(FromLatin1(caption_));

  QFont font(layout->fontFace);
  font.setStyleHint(QFont::SansSerif);
  if (layout->fontPoints > 0) font.setPointSize(layout->fontPoints);
  dialog.setFont(font);
  const DialogUnits units(font);
  dialog.setFixedSize(units.X(layout->width), units.Y(layout->height));
  if (owner != nullptr) {
    dialog.move(owner->mapToGlobal(QPoint(units.X(layout->x), units.Y(layout->y))));
  }

  const std::size_t limit = bufferSize_ > 0 ? bufferSize_ - 1 : 0;
  QLabel* prompt = nullptr;
  QLineEdit* edit = nullptr;
  QWidget* firstTabStop = nullptr;
  for (const ControlTemplate& control : layout->controls) {
    QWidget* widget = nullptr;
    if (control.kind == QLatin1String("static")) {
      auto* label = new QLabel(control.text, &dialog);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      if (control.id == kPromptId) {
        label->setText(FromLatin1(prompt_));
        prompt = label;
      }
      widget = label;
    } else if (control.kind == QLatin1String("edit")) {
      auto* line = new QLineEdit(control.text, &dialog);
      line->setFrame(control.styles.contains(QStringLiteral("border")));
      if (control.id == kEditId) {
        line->setMaxLength(static_cast<int>(limit));
        line->setText(FromLatin1(buffer_).left(static_cast<qsizetype>(limit)));
        edit = line;
      }
      widget = line;
    } else if (control.kind == QLatin1String("button")) {
      auto* button = new QPushButton(control.text, &dialog);
      button->setDefault(control.styles.contains(QStringLiteral("default")));
      // Every button closes the dialog with its id as the answer.
      const int id = control.id;
      QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, id] { dialog.done(id); });
      widget = button;
    } else {
      continue;
    }
    widget->setObjectName(QString::number(control.id));
    widget->setGeometry(units.X(control.x), units.Y(control.y), units.X(control.width),
                        units.Y(control.height));
    if (control.styles.contains(QStringLiteral("tabstop"))) {
      widget->setFocusPolicy(Qt::StrongFocus);
      if (firstTabStop == nullptr) firstTabStop = widget;
    } else if (control.kind != QLatin1String("static")) {
      widget->setFocusPolicy(Qt::ClickFocus);
    }
  }
  if (edit == nullptr) return kErrorCreateWindow;
  if (prompt != nullptr) {
    // A screen reader names the field after the prompt above it.
    prompt->setBuddy(edit);
    edit->setAccessibleName(prompt->text());
  }
  if (firstTabStop != nullptr) firstTabStop->setFocus(Qt::OtherFocusReason);
  // As the operator will mostly type a new time over the old one.
  edit->selectAll();

  // Escape, and a close from the window manager, answer Cancel.
  if (dialog.exec() != kIdOk) return kIdCancel;
  buffer_ = ToLatin1(edit->text()).substr(0, limit);
  return kIdOk;
}

}  // namespace tovrin
