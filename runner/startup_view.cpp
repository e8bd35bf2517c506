#include "runner/startup_view.h"

#include "runner/png_image.h"

#include <QFile>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>

#include <algorithm>

namespace lk {

namespace {
// The same value as the app's AppColors.pageBackground (a test keeps them equal).
constexpr QRgb kStartupViewBackground = 0xFFF8F9FA;
constexpr qreal kStartupViewLogoSide = 128;
}  // namespace

QImage StartupView::readLogo(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return decodePng(file.readAll());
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
