#pragma once
// A book card's placeholder: a white card with a thin border, a grey cover
// (width / height 1.2) with rounded top corners, a title bar below it, and a
// circle beside a short bar, all cut off at the card's height.
//
// It is painted once into a picture, shared by every placeholder of the same
// size and border colour in a window: a screen of placeholders then draws a few
// textured rectangles. Built of rounded Rectangles, the 27 placeholders of the
// bookshelf home at start-up were some 30,000 antialiased triangles in dozens
// of clipped batches; the software rasterizer held about 7 MiB for them at the
// first frame.
#include "shared/widgets/shared_picture_node.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace lk {

class BookCardPlaceholder : public SharedPictureItem {
  Q_OBJECT
  QML_ELEMENT
  // The card is white and its shapes light grey, as every skeleton's.
  Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged)

 public:
  explicit BookCardPlaceholder(QQuickItem* parent = nullptr);

  QColor borderColor() const { return borderColor_; }
  void setBorderColor(const QColor& color);

  // Pictures held for the placeholders on screen, in every window (tests).
  static int sharedPictureCount();

 Q_SIGNALS:
  void borderColorChanged();

 protected:
  QByteArray pictureKey(qreal ratio) const override;
  QImage paintPicture(qreal ratio) const override;

 private:
  QColor borderColor_ = Qt::transparent;
};

}  // namespace lk
