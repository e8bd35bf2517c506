#include "platform/media/mpv_render_context.h"

#include "platform/media/mpv_library.h"
#include "platform/media/video_player.h"

#include <mpv/render_gl.h>

#include <QHash>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <utility>

namespace lk {

namespace {

Q_LOGGING_CATEGORY(lcMpvRender, "lk.media.render")

QHash<const VideoPlayer*, MpvRenderContext*>& renderContexts() {
  static QHash<const VideoPlayer*, MpvRenderContext*> contexts;
  return contexts;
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

}  // namespace

MpvRenderContext* MpvRenderContext::find(const VideoPlayer* player) { return renderContexts().value(player, nullptr); }

int MpvRenderContext::liveCount() { return int(renderContexts().size()); }

MpvRenderContext* MpvRenderContext::acquire(VideoPlayer* player, QObject* window) {
  if (!player) return nullptr;
  if (MpvRenderContext* existing = find(player)) return existing;
  mpv_handle* handle = player->renderHandle();
  const MpvApi* api = player->renderApi();
  if (!handle || !api || !QOpenGLContext::currentContext()) return nullptr;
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
  auto* made = new MpvRenderContext(player, api, context, window);
  // The engine chose its output when the source opened; without a context
  // then, it dropped the picture, which a reload brings back.
  if (player->value().isInitialized) {
    QPointer<VideoPlayer> guarded(player);
    QMetaObject::invokeMethod(
        player, [guarded] { if (guarded) guarded->reloadVideoOutput(); }, Qt::QueuedConnection);
  }
  return made;
}

MpvRenderContext::MpvRenderContext(VideoPlayer* player, const MpvApi* api, mpv_render_context* context,
                                   QObject* window)
    : player_(player), api_(api), context_(context), window_(window) {
  renderContexts().insert(player, this);
  // Both arrive on the UI thread, the handle and the GL context still alive.
  connect(player, &VideoPlayer::engineAboutToClose, this, [this] { delete this; }, Qt::DirectConnection);
  connect(player, &QObject::destroyed, this, [this] { delete this; }, Qt::DirectConnection);
  if (auto* quickWindow = qobject_cast<QQuickWindow*>(window))
    connect(quickWindow, &QQuickWindow::sceneGraphInvalidated, this, [this] { delete this; }, Qt::DirectConnection);
  api_->render_context_set_update_callback(context_, &MpvRenderContext::onMpvUpdate, this);
}

MpvRenderContext::~MpvRenderContext() { release(); }

void MpvRenderContext::release() {
  for (auto it = renderContexts().begin(); it != renderContexts().end();) {
    if (it.value() == this)
      it = renderContexts().erase(it);
    else
      ++it;
  }
  if (!context_) return;
  // mpv frees its GL objects: the window's context must be current.
  QOpenGLContext* gl = windowGlContext(window_);
  auto* quickWindow = qobject_cast<QQuickWindow*>(window_);
  if (gl && quickWindow && QOpenGLContext::currentContext() != gl) gl->makeCurrent(quickWindow);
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
  mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &target},
                               {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  api_->render_context_render(context_, params);
}

void MpvRenderContext::onMpvUpdate(void* self) {
  // On one of mpv's threads: hand the news to the UI thread.
  auto* context = static_cast<MpvRenderContext*>(self);
  QMetaObject::invokeMethod(context, [context] { Q_EMIT context->frameReady(); }, Qt::QueuedConnection);
}

}  // namespace lk
