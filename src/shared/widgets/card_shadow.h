#pragma once
// The soft shadow of a rounded card: anchor it over the card, beneath it, as a
// DropShadow with a transparent border would be. `blur` is that shadow's
// radius, `radius` the card's corner radius.
//
// The shadow is painted once into a picture shared by every shadow of the same
// size and look in a window (SharedPictureNode). A DropShadow drew its card
// into a layer and blurred it again on every frame: on the software
// rasterizer, a screen of book cards spent most of each frame on their shadows.
#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace lk {

class CardShadow : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY lookChanged)
  Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY lookChanged)
  Q_PROPERTY(qreal horizontalOffset READ horizontalOffset WRITE setHorizontalOffset NOTIFY lookChanged)
  Q_PROPERTY(qreal verticalOffset READ verticalOffset WRITE setVerticalOffset NOTIFY lookChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged)

 public:
  explicit CardShadow(QQuickItem* parent = nullptr);

  qreal radius() const { return radius_; }
  void setRadius(qreal radius);
  qreal blur() const { return blur_; }
  void setBlur(qreal blur);
  qreal horizontalOffset() const { return offset_.x(); }
  void setHorizontalOffset(qreal offset);
  qreal verticalOffset() const { return offset_.y(); }
  void setVerticalOffset(qreal offset);
  QColor color() const { return color_; }
  void setColor(const QColor& color);

  // Pictures held for the shadows on screen, in every window (tests).
  static int sharedPictureCount();

 Q_SIGNALS:
  void lookChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  void changeLook();

  qreal radius_ = 0;
  qreal blur_ = 0;
  QPointF offset_;
  QColor color_ = QColor(0, 0, 0, 64);
};

}  // namespace lk
