#include "shared/widgets/card_shadow.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lk {

namespace {

constexpr char kShadowPictures[] = "card-shadow:";

// One pass of a Gaussian blur over a coverage plane, along rows
// (`step` 1) or columns (`step` = the row length).
void blurPass(std::vector<float>& plane, int lines, int length, int lineStep, int step, const std::vector<float>& kernel) {
  const int half = int(kernel.size() / 2);
  std::vector<float> blurred(static_cast<std::size_t>(length));
  for (int l = 0; l < lines; ++l) {
    float* base = plane.data() + std::size_t(l) * std::size_t(lineStep);
    for (int i = 0; i < length; ++i) {
      float sum = 0;
      for (int k = -half; k <= half; ++k) {
        const int j = i + k;
        if (j >= 0 && j < length) sum += kernel[std::size_t(k + half)] * base[std::size_t(j) * std::size_t(step)];
      }
      blurred[std::size_t(i)] = sum;
    }
    for (int i = 0; i < length; ++i) base[std::size_t(i) * std::size_t(step)] = blurred[std::size_t(i)];
  }
}

// The shadow of a `size` card with corners of `radius`, blurred by `blur`
// (logical pixels), in a picture `margin` larger on every side.
QImage paintShadow(QSizeF size, qreal radius, qreal blur, qreal margin, const QColor& color, qreal ratio) {
  const int width = int(std::ceil((size.width() + 2 * margin) * ratio));
  const int height = int(std::ceil((size.height() + 2 * margin) * ratio));
  QImage shape(width, height, QImage::Format_Alpha8);
  shape.fill(0);
  {
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.scale(ratio, ratio);
    const qreal r = std::min(radius, std::min(size.width(), size.height()) / 2);
    painter.drawRoundedRect(QRectF(QPointF(margin, margin), size), r, r);
  }
  std::vector<float> plane(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    const uchar* row = shape.constScanLine(y);
    for (int x = 0; x < width; ++x) plane[std::size_t(y) * std::size_t(width) + std::size_t(x)] = row[x] / 255.0f;
  }
  // The deviation a DropShadow of this radius blurs with.
  const qreal deviation = (blur + 1) / 3.3333 * ratio;
  if (deviation > 0.3) {
    const int half = int(std::ceil(3 * deviation));
    std::vector<float> kernel(std::size_t(2 * half + 1));
    float total = 0;
    for (int k = -half; k <= half; ++k)
      total += kernel[std::size_t(k + half)] = float(std::exp(-(k * k) / (2 * deviation * deviation)));
    for (float& weight : kernel) weight /= total;
    blurPass(plane, height, width, width, 1, kernel);
    blurPass(plane, width, height, 1, width, kernel);
  }
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  const float alpha = float(color.alphaF());
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const float a = std::clamp(plane[std::size_t(y) * std::size_t(width) + std::size_t(x)], 0.0f, 1.0f) * alpha;
      row[x] = qRgba(qRound(color.red() * a), qRound(color.green() * a), qRound(color.blue() * a), qRound(255 * a));
    }
  }
  image.setDevicePixelRatio(ratio);
  return image;
}

}  // namespace

CardShadow::CardShadow(QQuickItem* parent) : SharedPictureItem(parent) {}

void CardShadow::changeLook() {
  update();
  Q_EMIT lookChanged();
}

void CardShadow::setRadius(qreal radius) {
  if (qFuzzyCompare(radius_, radius)) return;
  radius_ = radius;
  changeLook();
}

void CardShadow::setBlur(qreal blur) {
  if (qFuzzyCompare(blur_, blur)) return;
  blur_ = std::max<qreal>(0, blur);
  changeLook();
}

void CardShadow::setHorizontalOffset(qreal offset) {
  if (qFuzzyCompare(offset_.x(), offset)) return;
  offset_.setX(offset);
  changeLook();
}

void CardShadow::setVerticalOffset(qreal offset) {
  if (qFuzzyCompare(offset_.y(), offset)) return;
  offset_.setY(offset);
  changeLook();
}

void CardShadow::setColor(const QColor& color) {
  if (color_ == color) return;
  color_ = color;
  changeLook();
}

int CardShadow::sharedPictureCount() { return SharedPictureNode::count(kShadowPictures); }

QByteArray CardShadow::pictureKey(qreal ratio) const {
  return kShadowPictures + QByteArray::number(width() * ratio, 'f', 1) + 'x' + QByteArray::number(height() * ratio, 'f', 1) +
         ':' + QByteArray::number(radius_) + ':' + QByteArray::number(blur_) + ':' +
         QByteArray::number(color_.rgba(), 16) + '@' + QByteArray::number(ratio);
}

QImage CardShadow::paintPicture(qreal ratio) const {
  return paintShadow(size(), radius_, blur_, margin(), color_, ratio);
}

QRectF CardShadow::pictureRect() const {
  return boundingRect().adjusted(-margin(), -margin(), margin(), margin()).translated(offset_);
}

}  // namespace lk
