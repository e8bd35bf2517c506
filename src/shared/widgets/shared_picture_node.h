#pragma once
// A texture node that shows a picture painted once and shared by every node
// of the same key in a window; the picture goes with the last node showing it.
// Items whose look depends only on their size and a few colours (placeholders,
// shadows) draw through it: a screen of them then costs a few textures and
// the stock texture shader, not one layer or shape batch each.
#include <QByteArray>
#include <QImage>
#include <QSGSimpleTextureNode>

#include <functional>

class QQuickWindow;

namespace lk {

class SharedPictureNode : public QSGSimpleTextureNode {
 public:
  SharedPictureNode();
  ~SharedPictureNode() override;
  SharedPictureNode(const SharedPictureNode&) = delete;
  SharedPictureNode& operator=(const SharedPictureNode&) = delete;

  // Shows the picture `key` names in `window` (its kind, pixel size and
  // colours), painted by `paint` when no node shows it yet.
  void show(QQuickWindow* window, const QByteArray& key, const std::function<QImage()>& paint);

  // Pictures held in every window whose keys start with `kind` (tests).
  static int count(const QByteArray& kind);

 private:
  void release();

  const QQuickWindow* window_ = nullptr;
  QByteArray key_;
};

}  // namespace lk
