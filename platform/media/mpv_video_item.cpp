#include "platform/media/mpv_video_item.h"

#include "platform/media/mpv_render_context.h"
#include "platform/media/video_player.h"

#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>
#include <QSGRectangleNode>
#include <QSGRendererInterface>

#include <utility>

namespace lk {

namespace {
Q_LOGGING_CATEGORY(lcVideoItem, "lk.media.videoitem")
}  // namespace

// Runs where the scene graph renders; synchronize() runs with the UI thread waiting.
class MpvVideoRenderer : public QQuickFramebufferObject::Renderer {
 public:
  QOpenGLFramebufferObject* createFramebufferObject(const QSize& size) override {
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::NoAttachment);
    return new QOpenGLFramebufferObject(size, format);
  }

  void synchronize(QQuickFramebufferObject* object) override {
    auto* item = static_cast<MpvVideoItem*>(object);
    item_ = item;
    player_ = item->player_;
    window_ = item->window();
    shown_ = item->isVisible();
    // Frames of a context another item made reach this item too.
    if (MpvRenderContext* context = MpvRenderContext::find(player_))
      QObject::connect(context, &MpvRenderContext::frameReady, item, &MpvVideoItem::frameArrived, Qt::UniqueConnection);
  }

  void render() override {
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    // A hidden item (a page over it) still gets here: its framebuffer is
    // not shown, so the engine's frame is not drawn into it.
    MpvRenderContext* context = player_ && shown_ ? MpvRenderContext::acquire(player_, window_) : nullptr;
    if (!context) return;
    if (item_)
      QObject::connect(context, &MpvRenderContext::frameReady, item_.data(), &MpvVideoItem::frameArrived,
                       Qt::UniqueConnection);
    context->render(framebufferObject()->handle(), framebufferObject()->size());
    QQuickOpenGLUtils::resetOpenGLState();
    if (item_ && player_ && player_->value().isInitialized) {
      QPointer<MpvVideoItem> item = item_;
      QMetaObject::invokeMethod(
          item.data(),
          [item] {
            if (!item) return;
            ++item->framesDrawn_;
            Q_EMIT item->frameDrawn();
          },
          Qt::QueuedConnection);
    }
  }

 private:
  QPointer<MpvVideoItem> item_;
  QPointer<VideoPlayer> player_;
  QPointer<QQuickWindow> window_;
  bool shown_ = false;
};

MpvVideoItem::MpvVideoItem(QQuickItem* parent) : QQuickFramebufferObject(parent) {}

void MpvVideoItem::setController(QObject* controller) {
  if (controller_ == controller) return;
  if (player_) player_->disconnect(this);
  controller_ = controller;
  player_ = qobject_cast<VideoPlayer*>(controller);
  // The engine or the player going leaves nothing to draw: repaint black.
  if (player_) {
    connect(player_, &VideoPlayer::engineAboutToClose, this, &QQuickItem::update);
    connect(player_, &QObject::destroyed, this, &QQuickItem::update);
  }
  Q_EMIT controllerChanged();
  update();
}

QQuickFramebufferObject::Renderer* MpvVideoItem::createRenderer() const { return new MpvVideoRenderer; }

void MpvVideoItem::frameArrived() {
  if (isVisible()) update();
}

void MpvVideoItem::itemChange(ItemChange change, const ItemChangeData& value) {
  // Players opened from now on make their render context in this window before their source loads.
  if (change == ItemSceneChange && value.window) VideoPlayer::setVideoWindow(value.window);
  // Frames that came while hidden were not drawn: the one shown now is.
  if (change == ItemVisibleHasChanged && value.boolValue) update();
  QQuickFramebufferObject::itemChange(change, value);
}

QSGNode* MpvVideoItem::updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) {
  QQuickWindow* win = window();
  const bool openGl = win && win->rendererInterface() &&
                      win->rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL;
  if (openGl) return QQuickFramebufferObject::updatePaintNode(node, data);
  // No OpenGL scene graph (software renderer): a black box.
  static bool told = false;
  if (!std::exchange(told, true)) qCInfo(lcVideoItem) << "the scene graph has no OpenGL: video is drawn black";
  auto* rect = static_cast<QSGRectangleNode*>(node);
  if (!rect) {
    rect = win->createRectangleNode();
    rect->setColor(Qt::black);
  }
  rect->setRect(boundingRect());
  return rect;
}

}  // namespace lk
