#include "shared/widgets/book_card_placeholder.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lk {

namespace {

// Measures of the card, in logical pixels.
constexpr qreal kCornerRadius = 18;
constexpr qreal kBorderWidth = 0.5;
constexpr qreal kCoverAspect = 1.2;
constexpr qreal kInset = 12;
constexpr qreal kTitleGap = 10;
constexpr qreal kTitleHeight = 16;
constexpr qreal kRowGap = 8;
constexpr qreal kCircle = 14;
constexpr qreal kRowSpacing = 6;
constexpr qreal kShortBarWidth = 60;
constexpr qreal kShortBarHeight = 10;
constexpr qreal kBarRadius = 4;
constexpr QRgb kCardColor = qRgb(0xFF, 0xFF, 0xFF);
constexpr QRgb kShapeColor = qRgb(0xE0, 0xE0, 0xE0);
constexpr char kPlaceholderPictures[] = "book-card-placeholder:";

void roundedRectangle(qreal x, qreal y, qreal width, qreal height, qreal radius, QPainterPath& path) {
  // As a Rectangle does: the radius is at most half the shorter side.
  const qreal r = std::min(radius, std::min(width, height) / 2);
  path.addRoundedRect(QRectF(x, y, width, height), r, r);
}

// The placeholder of `size` logical pixels, in `pixels` at `devicePixelRatio`.
QImage paintPlaceholder(QSizeF size, QSize pixels, qreal devicePixelRatio, const QColor& border) {
  const QColor card = QColor::fromRgb(kCardColor), shape = QColor::fromRgb(kShapeColor);
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const qreal w = size.width(), h = size.height();

  // The card, its border inside its bounds.
  QPainterPath frame;
  roundedRectangle(0, 0, w, h, kCornerRadius, frame);
  painter.fillPath(frame, card);
  if (border.alpha() > 0 && w > kBorderWidth && h > kBorderWidth) {
    QPainterPath inner;
    roundedRectangle(kBorderWidth, kBorderWidth, w - 2 * kBorderWidth, h - 2 * kBorderWidth,
                     kCornerRadius - kBorderWidth, inner);
    painter.fillPath(frame.subtracted(inner), border);
  }

  // The cover: top corners rounded, the lower ones square.
  const qreal coverHeight = w / kCoverAspect;
  QPainterPath cover;
  roundedRectangle(0, 0, w, coverHeight, kCornerRadius, cover);
  painter.fillPath(cover, shape);
  const qreal square = std::min(kCornerRadius, coverHeight / 2);
  painter.fillRect(QRectF(0, coverHeight - square, w, square), shape);

  QPainterPath bars;
  const qreal titleY = coverHeight + kTitleGap;
  roundedRectangle(kInset, titleY, std::max(0.0, w - 2 * kInset), kTitleHeight, kBarRadius, bars);
  const qreal rowY = titleY + kTitleHeight + kRowGap;
  bars.addEllipse(QRectF(kInset, rowY, kCircle, kCircle));
  roundedRectangle(kInset + kCircle + kRowSpacing, rowY + (kCircle - kShortBarHeight) / 2, kShortBarWidth,
                   kShortBarHeight, kBarRadius, bars);
  painter.fillPath(bars, shape);
  return image;
}

}  // namespace

BookCardPlaceholder::BookCardPlaceholder(QQuickItem* parent) : SharedPictureItem(parent) {}

void BookCardPlaceholder::setBorderColor(const QColor& color) {
  if (borderColor_ == color) return;
  borderColor_ = color;
  update();
  Q_EMIT borderColorChanged();
}

int BookCardPlaceholder::sharedPictureCount() { return SharedPictureNode::count(kPlaceholderPictures); }

QByteArray BookCardPlaceholder::pictureKey(qreal ratio) const {
  return kPlaceholderPictures + QByteArray::number(std::ceil(width() * ratio)) + 'x' +
         QByteArray::number(std::ceil(height() * ratio)) + ':' + QByteArray::number(borderColor_.rgba(), 16);
}

QImage BookCardPlaceholder::paintPicture(qreal ratio) const {
  const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
  return paintPlaceholder(size(), pixels, ratio, borderColor_);
}

}  // namespace lk
