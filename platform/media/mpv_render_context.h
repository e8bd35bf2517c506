#pragma once
// libmpv's render context of one video player's handle: mpv draws the current
// frame into an OpenGL framebuffer the scene graph hands it. There is one per
// handle, made by the first item that draws the player, in that window's
// OpenGL context, and freed (with that context current) before the handle is
// destroyed (VideoPlayer::engineAboutToClose) or the window's scene graph
// goes, whichever comes first. Items of the same window draw it in turn.
//
// The scene graph must render on the UI thread (the basic render loop): the
// player tells of its end there, and the context is freed at once.
#include <QObject>
#include <QPointer>
#include <QSize>

struct mpv_render_context;

namespace lk {

class VideoPlayer;
struct MpvApi;

class MpvRenderContext : public QObject {
  Q_OBJECT

 public:
  // The context of `player`'s handle, made now when there is none (the
  // window's OpenGL context must be current). Null when the player has no
  // handle, the library has no render API or mpv refuses (logged once).
  static MpvRenderContext* acquire(VideoPlayer* player, QObject* window);
  // The context of `player`, or null; nothing is made.
  static MpvRenderContext* find(const VideoPlayer* player);
  // Contexts alive now (tests: nothing is left behind).
  static int liveCount();

  ~MpvRenderContext() override;

  // Draws the current frame into the framebuffer `fbo` of `size` pixels.
  void render(unsigned int fbo, QSize size);

 Q_SIGNALS:
  // mpv has a new frame (delivered on the UI thread).
  void frameReady();

 private:
  MpvRenderContext(VideoPlayer* player, const MpvApi* api, mpv_render_context* context, QObject* window);
  void release();
  static void onMpvUpdate(void* self);

  QPointer<VideoPlayer> player_;
  const MpvApi* api_ = nullptr;
  mpv_render_context* context_ = nullptr;
  QPointer<QObject> window_;
};

}  // namespace lk
