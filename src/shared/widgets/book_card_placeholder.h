#pragma once
// A book card's placeholder: a white card with a thin border, a grey cover
// (width / height 1.2) with rounded top corners, a title bar below it, and a
// circle beside a short bar, all cut off at the card's height.
//
// It is painted once into a picture, shared by every placeholder of the same
// size and colours in a window: a screen of placeholders then draws a few
// textured rectangles. Built of rounded Rectangles, the 27 placeholders of the
// bookshelf home at start-up were some 30,000 antialiased triangles in dozens
// of clipped batches; the software rasterizer held about 7 MiB for them at the
// first frame.
#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace lk {

class BookCardPlaceholder : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor cardColor READ cardColor WRITE setCardColor NOTIFY colorsChanged)
  Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY colorsChanged)
  Q_PROPERTY(QColor shapeColor READ shapeColor WRITE setShapeColor NOTIFY colorsChanged)

 public:
  explicit BookCardPlaceholder(QQuickItem* parent = nullptr);

  QColor cardColor() const { return cardColor_; }
  void setCardColor(const QColor& color);
  QColor borderColor() const { return borderColor_; }
  void setBorderColor(const QColor& color);
  QColor shapeColor() const { return shapeColor_; }
  void setShapeColor(const QColor& color);

  // The placeholder of `size` logical pixels, at `devicePixelRatio`.
  static QImage paint(QSizeF size, qreal devicePixelRatio, const QColor& card, const QColor& border,
                      const QColor& shape);
  // Pictures held for the placeholders on screen, in every window (tests).
  static int sharedPictureCount();

 Q_SIGNALS:
  void colorsChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  void setColor(QColor& member, const QColor& color);

  QColor cardColor_ = Qt::white;
  QColor borderColor_ = Qt::transparent;
  QColor shapeColor_ = QColor(0xE0, 0xE0, 0xE0);
};

}  // namespace lk
