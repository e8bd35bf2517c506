#pragma once
// Items whose look depends only on their size and a few values (placeholders,
// shadows) are drawn from a picture painted once and shared by every item of
// the same key in a window; the picture goes with the last item showing it. A
// screen of them then costs a few textures and the stock texture shader, not
// one layer or shape batch each.
#include <QByteArray>
#include <QImage>
#include <QQuickItem>
#include <QSGSimpleTextureNode>

#include <functional>

namespace lk {

// The texture node showing a shared picture.
class SharedPictureNode : public QSGSimpleTextureNode {
 public:
  SharedPictureNode();
  ~SharedPictureNode() override;
  SharedPictureNode(const SharedPictureNode&) = delete;
  SharedPictureNode& operator=(const SharedPictureNode&) = delete;

  // Shows the picture `key` names in `window` (its kind, pixel size and
  // looks), painted by `paint` when no node shows it yet.
  void show(QQuickWindow* window, const QByteArray& key, const std::function<QImage()>& paint);

  // Pictures held in every window whose keys start with `kind` (tests).
  static int count(const QByteArray& kind);

 private:
  void release();

  const QQuickWindow* window_ = nullptr;
  QByteArray key_;
};

// An item drawn as one shared picture. Subclasses name and paint the picture
// for the window's pixel ratio, and call update() when their look changes.
class SharedPictureItem : public QQuickItem {
  Q_OBJECT

 public:
  explicit SharedPictureItem(QQuickItem* parent = nullptr);

 protected:
  // Whether there is anything to draw at the item's (non-empty) size.
  virtual bool hasPicture() const { return true; }
  // The picture's key in the window: its kind, pixel size and looks.
  virtual QByteArray pictureKey(qreal ratio) const = 0;
  virtual QImage paintPicture(qreal ratio) const = 0;
  // Where the picture lies, in the item's coordinates.
  virtual QRectF pictureRect() const { return boundingRect(); }

  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) final;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
};

}  // namespace lk
