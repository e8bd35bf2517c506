#pragma once
// The soft shadow of a rounded card: anchor it over the card, beneath it, as a
// DropShadow with a transparent border would be. `blur` is that shadow's
// radius, `radius` the card's corner radius.
//
// The shadow is painted once into a picture shared by every shadow of the same
// size and look in a window (SharedPictureNode). A DropShadow drew its card
// into a layer and blurred it again on every frame: on the software
// rasterizer, a screen of book cards spent most of each frame on their shadows.
#include "shared/widgets/shared_picture_node.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

#include <cmath>

namespace lk {

class CardShadow : public SharedPictureItem {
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
  bool hasPicture() const override { return color_.alpha() > 0; }
  QByteArray pictureKey(qreal ratio) const override;
  QImage paintPicture(qreal ratio) const override;
  QRectF pictureRect() const override;

 private:
  void changeLook();
  // Room around the card for the blur's tail, which fades out within three deviations.
  qreal margin() const { return std::ceil(blur_ + 1); }

  qreal radius_ = 0;
  qreal blur_ = 0;
  QPointF offset_;
  QColor color_ = QColor(0, 0, 0, 64);
};

}  // namespace lk
