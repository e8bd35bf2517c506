#include "shared/widgets/book_card_placeholder.h"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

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

struct PictureKey {
  const QQuickWindow* window;
  QSize pixels;
  QRgb border;
  bool operator==(const PictureKey& other) const {
    return std::tie(window, pixels, border) == std::tie(other.window, other.pixels, other.border);
  }
};

size_t qHash(const PictureKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.window, key.pixels.width(), key.pixels.height(), key.border);
}

struct SharedPicture {
  QSGTexture* texture = nullptr;
  int users = 0;
};

// The pictures in use, by window, size and colours. Nodes are made and freed
// on their window's render thread; a mutex keeps windows on threads of their
// own apart.
QMutex& picturesMutex() {
  static QMutex mutex;
  return mutex;
}
QHash<PictureKey, SharedPicture>& pictures() {
  static QHash<PictureKey, SharedPicture> all;
  return all;
}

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

// A texture node that gives its shared picture back when it goes.
class PlaceholderNode : public QSGSimpleTextureNode {
 public:
  ~PlaceholderNode() override { release(); }

  bool holds(const PictureKey& key) const { return key_.has_value() && *key_ == key; }

  // Takes the picture of `key`, painted by `paint` if no node holds it yet.
  template <typename Paint>
  void use(const PictureKey& key, QQuickWindow* window, Paint paint) {
    release();
    QMutexLocker lock(&picturesMutex());
    SharedPicture& shared = pictures()[key];
    if (!shared.texture) shared.texture = window->createTextureFromImage(paint());
    ++shared.users;
    key_ = key;
    setTexture(shared.texture);
  }

 private:
  void release() {
    if (!key_) return;
    QMutexLocker lock(&picturesMutex());
    auto found = pictures().find(*key_);
    if (found != pictures().end() && --found->users == 0) {
      delete found->texture;
      pictures().erase(found);
    }
    key_.reset();
  }

  std::optional<PictureKey> key_;
};

}  // namespace

BookCardPlaceholder::BookCardPlaceholder(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

void BookCardPlaceholder::setBorderColor(const QColor& color) {
  if (borderColor_ == color) return;
  borderColor_ = color;
  update();
  Q_EMIT borderColorChanged();
}

void BookCardPlaceholder::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) update();
}

int BookCardPlaceholder::sharedPictureCount() {
  QMutexLocker lock(&picturesMutex());
  return int(pictures().size());
}

QSGNode* BookCardPlaceholder::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  auto* node = static_cast<PlaceholderNode*>(old);
  if (width() <= 0 || height() <= 0 || !window()) {
    delete node;
    return nullptr;
  }
  const qreal ratio = window()->effectiveDevicePixelRatio();
  const PictureKey key{window(), QSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio))),
                       borderColor_.rgba()};
  if (!node) {
    node = new PlaceholderNode;
    node->setFiltering(QSGTexture::Linear);
  }
  if (!node->holds(key))
    node->use(key, window(), [&] { return paintPlaceholder(size(), key.pixels, ratio, borderColor_); });
  node->setRect(boundingRect());
  return node;
}

}  // namespace lk
