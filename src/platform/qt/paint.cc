#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "platform/framework.h"
#include "platform/qt/screen.h"
#include "platform/qt/widget_of.h"

namespace tovrin {

struct TBitmap::Image {
  QImage image;
};

struct TPaintContext::Painter {
  QPainter painter;
};

TBitmap::TBitmap(std::string_view name) : image_(std::make_unique<Image>()) {
  // Bitmaps are stored as BMP; naming the format spares the search through image plug-ins.
  image_->image.load(QStringLiteral(":/") + FromLatin1(name), "BMP");
}

TBitmap::~TBitmap() = default;

bool TBitmap::IsValid() const { return !image_->image.isNull(); }
int TBitmap::Width() const { return image_->image.width(); }
int TBitmap::Height() const { return image_->image.height(); }

TPaintContext::TPaintContext(TWindow& window) : painter_(std::make_unique<Painter>()) {
  // The toolkit lets a window be drawn on only while it serves a paint request.
  QWidget* widget = WidgetOf(window);
  if (widget != nullptr && window.GetScreen()->painting) painter_->painter.begin(widget);
}

TPaintContext::~TPaintContext() {
  if (painter_->painter.isActive()) painter_->painter.end();
}

bool TPaintContext::IsValid() const { return painter_->painter.isActive(); }

void TPaintContext::DrawBitmap(const TBitmap& bitmap, int x, int y) {
  if (!IsValid() || !bitmap.IsValid()) return;
  QPainter& painter = painter_->painter;
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(x, y, bitmap.GetImage()->image);
  painter.restore();
}

void TPaintContext::SetTransparentBackground() { transparent_ = true; }

void TPaintContext::SetTextColor(TColor color) { textColor_ = color; }

void TPaintContext::TextOut(int x, int y, std::string_view text) {
  if (!IsValid()) return;
  QPainter& painter = painter_->painter;
  const QString line = FromLatin1(text);
  const QFontMetrics metrics = painter.fontMetrics();
  if (!transparent_) {
    painter.fillRect(x, y, metrics.horizontalAdvance(line), metrics.height(), Qt::white);
  }
  painter.setPen(QColor(textColor_.red, textColor_.green, textColor_.blue));
  painter.drawText(x, y + metrics.ascent(), line);
}

}  // namespace tovrin
