#pragma once
// libmpv's render context of one video engine (handle): mpv draws the current
// frame into an OpenGL framebuffer the scene graph hands it. There is one per
// handle, made in the OpenGL context of the window video is drawn in, and
// freed (with that context current) before the handle is destroyed
// (release()) or the window's scene graph goes, whichever comes first. Items
// of the same window draw it in turn; it outlives a player that hands its
// engine on to the next one.
//
// It is made before the engine loads a source whenever the window is known
// (prepare()), so that the engine starts on its render output at once;
// otherwise by the first item that draws the player (acquire()), and the
// player then rebuilds its output.
//
// The scene graph must render on the UI thread (the basic render loop): the
// player tells of its end there, and the context is freed at once.
//
// A frame no item takes is taken without drawing (the page's picture not built
// yet, or showing no player for a moment): mpv holds playback until its frame
// is taken, up to a fifth of a second a frame. An item drawing later redraws
// the frame taken last, so the picture is the same.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSize>

struct mpv_handle;
struct mpv_render_context;

namespace lk {

class VideoPlayer;
struct MpvApi;

class MpvRenderContext : public QObject {
  Q_OBJECT

 public:
  // The window video items draw in (the last one a video page or item entered).
  static void setVideoWindow(QObject* window);
  // The context of `handle`, made now in the video window when there is none
  // and that window's OpenGL context works on this thread. Null otherwise
  // (no window yet, another render loop, no render API).
  static MpvRenderContext* prepare(mpv_handle* handle, const MpvApi* api);
  // The context of `player`'s handle for an item drawing in `window`, made
  // now when there is none (the window's OpenGL context must be current).
  // Null when the player has no handle, the library has no render API or mpv
  // refuses (logged once).
  static MpvRenderContext* acquire(VideoPlayer* player, QObject* window);
  // The context of `player`'s handle, or null; nothing is made.
  static MpvRenderContext* find(const VideoPlayer* player);
  // Frees the context of `handle`, if any; before the handle is destroyed.
  static void release(mpv_handle* handle);
  // No item draws `handle`'s picture any more (its player stopped): what the
  // engine announces is taken at once. Stopping waits on that: mpv's output
  // shuts down through the render context.
  static void unwatch(mpv_handle* handle);
  // Contexts alive now (tests: nothing is left behind).
  static int liveCount();

  ~MpvRenderContext() override;

  // Draws the current frame into the framebuffer `fbo` of `size` pixels.
  void render(unsigned int fbo, QSize size);

 Q_SIGNALS:
  // mpv has a new frame (delivered on the UI thread).
  void frameReady();

 private:
  MpvRenderContext(mpv_handle* handle, const MpvApi* api, mpv_render_context* context, QObject* window);
  static MpvRenderContext* create(mpv_handle* handle, const MpvApi* api, QObject* window);
  void free();
  static void onMpvUpdate(void* self);
  void onFrameAnnounced();
  void takeUnwatchedFrame();

  mpv_handle* handle_ = nullptr;
  const MpvApi* api_ = nullptr;
  mpv_render_context* context_ = nullptr;
  QPointer<QObject> window_;
  QElapsedTimer drawn_;  // since an item last drew the context
  quint64 announced_ = 0;  // frames mpv announced
  quint64 drawnAnnouncement_ = 0;  // the last of them before an item drew
};

}  // namespace lk
