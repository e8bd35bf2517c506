#include "shared/widgets/shared_picture_node.h"

#include <QHash>
#include <QMutex>
#include <QQuickWindow>
#include <QSGTexture>

#include <utility>

namespace lk {

namespace {

struct SharedPicture {
  QSGTexture* texture = nullptr;
  int users = 0;
};

using PictureKey = std::pair<const QQuickWindow*, QByteArray>;

// Nodes are made and freed on their window's render thread; the mutex keeps
// windows on threads of their own apart.
QMutex& picturesMutex() {
  static QMutex mutex;
  return mutex;
}
QHash<PictureKey, SharedPicture>& pictures() {
  static QHash<PictureKey, SharedPicture> all;
  return all;
}

}  // namespace

SharedPictureNode::SharedPictureNode() { setFiltering(QSGTexture::Linear); }

SharedPictureNode::~SharedPictureNode() { release(); }

void SharedPictureNode::show(QQuickWindow* window, const QByteArray& key, const std::function<QImage()>& paint) {
  if (window_ == window && key_ == key) return;
  release();
  QMutexLocker lock(&picturesMutex());
  SharedPicture& shared = pictures()[PictureKey(window, key)];
  if (!shared.texture) shared.texture = window->createTextureFromImage(paint());
  ++shared.users;
  window_ = window;
  key_ = key;
  setTexture(shared.texture);
}

void SharedPictureNode::release() {
  if (!window_) return;
  QMutexLocker lock(&picturesMutex());
  auto found = pictures().find(PictureKey(window_, key_));
  if (found != pictures().end() && --found->users == 0) {
    delete found->texture;
    pictures().erase(found);
  }
  window_ = nullptr;
  key_.clear();
}

SharedPictureItem::SharedPictureItem(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

void SharedPictureItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) update();
}

QSGNode* SharedPictureItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  auto* node = static_cast<SharedPictureNode*>(old);
  if (width() <= 0 || height() <= 0 || !window() || !hasPicture()) {
    delete node;
    return nullptr;
  }
  const qreal ratio = window()->effectiveDevicePixelRatio();
  if (!node) node = new SharedPictureNode;
  node->show(window(), pictureKey(ratio), [&] { return paintPicture(ratio); });
  node->setRect(pictureRect());
  return node;
}

int SharedPictureNode::count(const QByteArray& kind) {
  QMutexLocker lock(&picturesMutex());
  int n = 0;
  for (auto it = pictures().cbegin(); it != pictures().cend(); ++it) n += it.key().second.startsWith(kind);
  return n;
}

}  // namespace lk
