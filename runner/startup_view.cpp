#include "runner/startup_view.h"

#include <QFile>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>

#include <png.h>

#include <algorithm>

namespace lk {

namespace {
// The same value as the app's AppColors.pageBackground (a test keeps them equal).
constexpr QRgb kStartupViewBackground = 0xFFF8F9FA;
constexpr qreal kStartupViewLogoSide = 128;
}  // namespace

QImage StartupView::readLogo(const QString& path) {
  // Read by libpng itself: Qt's image reader loads every image format plugin
  // to ask whether it reads PNG, among them the PDF one with its library,
  // which would cost the window's first frame tens of milliseconds.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.constData(), static_cast<size_t>(bytes.size()))) return {};
  // QImage's ARGB32 is one 32-bit word per pixel: B, G, R, A in memory on little-endian hosts.
  png.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  QImage image(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_ARGB32);
  if (image.isNull() ||
      !png_image_finish_read(&png, nullptr, image.bits(), static_cast<png_int_32>(image.bytesPerLine()), nullptr)) {
    png_image_free(&png);
    return {};
  }
  return image;
}

StartupView::StartupView(QQuickItem* parent)
    : QQuickItem(parent), logo_(readLogo(QStringLiteral(":/runner/logo.png"))) {
  setObjectName(QStringLiteral("startupView"));
  setFlag(ItemHasContents);
}

QColor StartupView::background() { return QColor::fromRgba(kStartupViewBackground); }

qreal StartupView::logoSide(const QSizeF& size) {
  // Small windows get a smaller logo so that it never touches the edges.
  return std::min(kStartupViewLogoSide, 0.4 * std::min(size.width(), size.height()));
}

void StartupView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  update();
}

QSGNode* StartupView::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
  auto* backgroundNode = static_cast<QSGRectangleNode*>(oldNode);
  if (backgroundNode == nullptr) {
    backgroundNode = window()->createRectangleNode();
    backgroundNode->setColor(background());
    if (!logo_.isNull()) {
      QSGImageNode* logoNode = window()->createImageNode();
      logoNode->setTexture(window()->createTextureFromImage(logo_));
      logoNode->setOwnsTexture(true);
      logoNode->setFiltering(QSGTexture::Linear);
      backgroundNode->appendChildNode(logoNode);
    }
  }
  backgroundNode->setRect(boundingRect());
  if (auto* logoNode = static_cast<QSGImageNode*>(backgroundNode->firstChild())) {
    const qreal side = logoSide(size());
    logoNode->setRect(QRectF((width() - side) / 2, (height() - side) / 2, side, side));
  }
  return backgroundNode;
}

}  // namespace lk
