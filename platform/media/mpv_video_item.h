#pragma once
// Draws a video player's picture in Qt Quick: mpv renders the current frame
// into the item's OpenGL framebuffer through the player's render context
// (MpvRenderContext), letterboxed to the picture's aspect ratio. Black while
// there is no player, the player has no picture yet, or the scene graph does
// not run on OpenGL (logged once). A hidden item (a page over it) leaves the
// engine's frames undrawn until it is shown again.
#include <QPointer>
#include <QQuickFramebufferObject>

namespace lk {

class VideoPlayer;

class MpvVideoItem : public QQuickFramebufferObject {
  Q_OBJECT
  // A VideoPlayerController; only the libmpv one (VideoPlayer) has a picture.
  Q_PROPERTY(QObject* controller READ controller WRITE setController NOTIFY controllerChanged)
  // Frames drawn with a picture (tests wait for the first).
  Q_PROPERTY(int framesDrawn READ framesDrawn NOTIFY frameDrawn)

 public:
  explicit MpvVideoItem(QQuickItem* parent = nullptr);

  QObject* controller() const { return controller_; }
  void setController(QObject* controller);
  int framesDrawn() const { return framesDrawn_; }

  Renderer* createRenderer() const override;

 Q_SIGNALS:
  void controllerChanged();
  void frameDrawn();

 protected:
  QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  friend class MpvVideoRenderer;
  // A frame of the engine came: drawn when the item is shown.
  void frameArrived();
  QPointer<QObject> controller_;
  QPointer<VideoPlayer> player_;
  int framesDrawn_ = 0;
};

}  // namespace lk
