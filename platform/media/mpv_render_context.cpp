#include "platform/media/mpv_render_context.h"

#include "platform/media/mpv_library.h"
#include "platform/media/video_player.h"

#include <mpv/render_gl.h>

#include <QHash>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QThread>
#include <QTimer>

#include <utility>

namespace lk {

namespace {

Q_LOGGING_CATEGORY(lcMpvRender, "lk.media.render")

// An item that drew the context this recently is taken to draw the next frame too...
constexpr qint64 kDrawingRecentlyMs = 100;
// ...unless it has not done so this long after the frame came.
constexpr int kTakeUnwatchedAfterMs = 50;

QHash<const mpv_handle*, MpvRenderContext*>& renderContexts() {
  static QHash<const mpv_handle*, MpvRenderContext*> contexts;
  return contexts;
}

QPointer<QObject>& videoWindow() {
  static QPointer<QObject> window;
  return window;
}

void* mpvGlProcAddress(void*, const char* name) {
  QOpenGLContext* gl = QOpenGLContext::currentContext();
  return gl ? reinterpret_cast<void*>(gl->getProcAddress(QByteArray(name))) : nullptr;
}

QOpenGLContext* windowGlContext(QObject* object) {
  auto* window = qobject_cast<QQuickWindow*>(object);
  if (!window || !window->rendererInterface()) return nullptr;
  return static_cast<QOpenGLContext*>(
      window->rendererInterface()->getResource(window, QSGRendererInterface::OpenGLContextResource));
}

// Makes a window's OpenGL context current for a while, then gives the thread
// back the context that was current before (a frame being drawn, for one).
class WindowGlScope {
 public:
  explicit WindowGlScope(QObject* object) {
    auto* window = qobject_cast<QQuickWindow*>(object);
    QOpenGLContext* gl = windowGlContext(window);
    if (!gl || gl->thread() != QThread::currentThread() || !window->handle()) return;
    previous_ = QOpenGLContext::currentContext();
    previousSurface_ = previous_ ? previous_->surface() : nullptr;
    active_ = previous_ == gl || gl->makeCurrent(window);
    switched_ = active_ && previous_ != gl;
  }
  ~WindowGlScope() {
    if (switched_ && previous_ && previousSurface_) previous_->makeCurrent(previousSurface_);
  }
  WindowGlScope(const WindowGlScope&) = delete;
  WindowGlScope& operator=(const WindowGlScope&) = delete;
  bool active() const { return active_; }

 private:
  QPointer<QOpenGLContext> previous_;
  QSurface* previousSurface_ = nullptr;
  bool active_ = false;
  bool switched_ = false;
};

}  // namespace

void MpvRenderContext::setVideoWindow(QObject* window) {
  if (window) videoWindow() = window;
}

MpvRenderContext* MpvRenderContext::find(const VideoPlayer* player) {
  return player ? renderContexts().value(player->renderHandle(), nullptr) : nullptr;
}

int MpvRenderContext::liveCount() { return int(renderContexts().size()); }

void MpvRenderContext::release(mpv_handle* handle) {
  if (handle) delete renderContexts().value(handle, nullptr);
}

void MpvRenderContext::unwatch(mpv_handle* handle) {
  if (MpvRenderContext* context = renderContexts().value(handle, nullptr)) context->drawn_.invalidate();
}

MpvRenderContext* MpvRenderContext::create(mpv_handle* handle, const MpvApi* api, QObject* window) {
  if (!api->hasRenderApi()) {
    static bool told = false;
    if (!std::exchange(told, true)) qCWarning(lcMpvRender) << "libmpv has no render API: video stays black";
    return nullptr;
  }
  mpv_opengl_init_params gl{&mpvGlProcAddress, nullptr};
  int advancedControl = 0;
  char apiType[] = MPV_RENDER_API_TYPE_OPENGL;
  mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, apiType},
                               {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
                               {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advancedControl},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  mpv_render_context* context = nullptr;
  const int status = api->render_context_create(&context, handle, params);
  if (status < 0 || !context) {
    qCWarning(lcMpvRender) << "no render context:" << api->error_string(status);
    return nullptr;
  }
  return new MpvRenderContext(handle, api, context, window);
}

MpvRenderContext* MpvRenderContext::prepare(mpv_handle* handle, const MpvApi* api) {
  if (!handle || !api) return nullptr;
  if (MpvRenderContext* existing = renderContexts().value(handle, nullptr)) return existing;
  QObject* window = videoWindow();
  const WindowGlScope gl(window);
  if (!gl.active()) return nullptr;
  return create(handle, api, window);
}

MpvRenderContext* MpvRenderContext::acquire(VideoPlayer* player, QObject* window) {
  if (!player) return nullptr;
  mpv_handle* handle = player->renderHandle();
  const MpvApi* api = player->renderApi();
  if (!handle || !api) return nullptr;
  if (MpvRenderContext* existing = renderContexts().value(handle, nullptr)) {
    if (existing->window_ == window) return existing;
    delete existing;  // made in another window's OpenGL context
  }
  if (!QOpenGLContext::currentContext()) return nullptr;
  MpvRenderContext* made = create(handle, api, window);
  // The engine chose its output when the source opened; without a context
  // then, it dropped the picture, which a reload brings back.
  if (made && player->value().isInitialized) {
    QPointer<VideoPlayer> guarded(player);
    QMetaObject::invokeMethod(
        player, [guarded] { if (guarded) guarded->reloadVideoOutput(); }, Qt::QueuedConnection);
  }
  return made;
}

MpvRenderContext::MpvRenderContext(mpv_handle* handle, const MpvApi* api, mpv_render_context* context,
                                   QObject* window)
    : handle_(handle), api_(api), context_(context), window_(window) {
  renderContexts().insert(handle, this);
  // Arrives on the UI thread, the GL context still alive.
  if (auto* quickWindow = qobject_cast<QQuickWindow*>(window))
    connect(quickWindow, &QQuickWindow::sceneGraphInvalidated, this, [this] { delete this; }, Qt::DirectConnection);
  api_->render_context_set_update_callback(context_, &MpvRenderContext::onMpvUpdate, this);
}

MpvRenderContext::~MpvRenderContext() { free(); }

void MpvRenderContext::free() {
  if (renderContexts().value(handle_, nullptr) == this) renderContexts().remove(handle_);
  if (!context_) return;
  // mpv frees its GL objects: the window's context must be current.
  const WindowGlScope gl(window_);
  api_->render_context_set_update_callback(context_, nullptr, nullptr);
  api_->render_context_free(context_);  // no update callback runs after this
  context_ = nullptr;
}

void MpvRenderContext::render(unsigned int fbo, QSize size) {
  if (!context_ || size.isEmpty()) return;
  mpv_opengl_fbo target{int(fbo), size.width(), size.height(), 0};
  // The scene graph samples the framebuffer the way OpenGL drew it; only the
  // window's own framebuffer (never used here) would need a flip.
  int flipY = 0;
  // The engine would otherwise hold the calling thread (the UI thread, with
  // the basic render loop) until the frame's display time, up to a frame
  // interval on every frame. The frame is drawn when it is announced.
  int block = 0;
  mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &target},
                               {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                               {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  api_->render_context_render(context_, params);
  drawn_.start();
  drawnAnnouncement_ = announced_;
}

void MpvRenderContext::onFrameAnnounced() {
  Q_EMIT frameReady();
  const quint64 announced = ++announced_;
  if (drawn_.isValid() && drawn_.elapsed() < kDrawingRecentlyMs) {
    QTimer::singleShot(kTakeUnwatchedAfterMs, this, [this, announced] {
      if (drawnAnnouncement_ < announced) takeUnwatchedFrame();
    });
    return;
  }
  takeUnwatchedFrame();
}

void MpvRenderContext::takeUnwatchedFrame() {
  if (!context_) return;
  const WindowGlScope gl(window_);  // mpv may still touch its GL objects
  if (!gl.active()) return;
  if (api_->render_context_update && !(api_->render_context_update(context_) & MPV_RENDER_UPDATE_FRAME)) return;
  int skip = 1;
  int block = 0;  // nobody waits for the frame's display time
  mpv_render_param params[] = {{MPV_RENDER_PARAM_SKIP_RENDERING, &skip},
                               {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  api_->render_context_render(context_, params);
}

void MpvRenderContext::onMpvUpdate(void* self) {
  // On one of mpv's threads: hand the news to the UI thread.
  auto* context = static_cast<MpvRenderContext*>(self);
  QMetaObject::invokeMethod(context, [context] { context->onFrameAnnounced(); }, Qt::QueuedConnection);
}

}  // namespace lk
