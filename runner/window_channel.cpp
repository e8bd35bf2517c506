#include "runner/window_channel.h"

#include <QScreen>

namespace lk {

namespace {

bool enterFullscreen(QWindow* window, FullscreenState& state) {
  QScreen* screen = window->screen();
  if (screen == nullptr) return false;
  state.savedGeometry = window->geometry();
  state.savedStates = window->windowStates();
  state.savedFlags = window->flags();
  const QRect target = screen->geometry();  // the whole screen, task bar included
  window->setWindowStates(Qt::WindowNoState);
  window->setFlags(state.savedFlags | Qt::FramelessWindowHint);
  window->setGeometry(target);
  if (window->geometry() != target) {
    window->setFlags(state.savedFlags);
    window->setGeometry(state.savedGeometry);
    window->setWindowStates(state.savedStates);
    return false;
  }
  return true;
}

bool leaveFullscreen(QWindow* window, const FullscreenState& state) {
  window->setFlags(state.savedFlags);
  window->setWindowStates(Qt::WindowNoState);
  window->setGeometry(state.savedGeometry);
  // A window that does not take its old place back is not restored: the
  // caller hears so, and the window still counts as fullscreen.
  if (window->geometry() != state.savedGeometry) return false;
  if (state.savedStates != Qt::WindowNoState) window->setWindowStates(state.savedStates);
  window->requestUpdate();
  return true;
}

}  // namespace

void HandleWindowChannelCall(QWindow* window, FullscreenState& state, const MethodCall& call,
                             const std::shared_ptr<MethodReply>& reply) {
  if (call.method != QLatin1String("setFullscreen")) {
    reply->notImplemented();
    return;
  }
  // Only a real boolean counts; QVariant would happily convert 1 or "true".
  if (!call.argument.isValid() || call.argument.typeId() != QMetaType::Bool || window == nullptr) {
    reply->error(kFullscreenErrorCode, kFullscreenErrorMessage);
    return;
  }
  const bool requested = call.argument.toBool();
  if (requested == state.fullscreen) {
    reply->success();
    return;
  }
  if (requested) {
    if (!enterFullscreen(window, state)) {
      reply->error(kFullscreenErrorCode, kFullscreenErrorMessage);
      return;
    }
    state.fullscreen = true;
  } else {
    if (!leaveFullscreen(window, state)) {
      reply->error(kFullscreenErrorCode, kFullscreenErrorMessage);
      return;
    }
    state.fullscreen = false;
  }
  reply->success();
}

}  // namespace lk
