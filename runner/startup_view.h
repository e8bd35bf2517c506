#pragma once
// What the window shows from the moment it appears until the app's root view
// replaces it: the page background with the app's logo in the middle. The
// program draws it itself, so it needs neither the network nor the app
// library, and it is ready before either has done anything.
#include <QColor>
#include <QImage>
#include <QQuickItem>

namespace lk {

class StartupView : public QQuickItem {
 public:
  explicit StartupView(QQuickItem* parent = nullptr);

  // The app's page background, so that the root view takes over without a flash.
  static QColor background();
  // The side of the logo, in logical pixels, for a view of `size`.
  static qreal logoSide(const QSizeF& size);
  // The PNG file at `path` as ARGB32 without Qt's image plugins; null when it cannot be read.
  static QImage readLogo(const QString& path);

 protected:
  QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  QImage logo_;
};

}  // namespace lk
