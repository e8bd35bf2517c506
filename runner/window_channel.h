#pragma once
// The program's own channel "lk_desktop/window": `setFullscreen` switches the
// main window between its normal frame and a frameless window covering the
// whole screen it is on.
#include "platform/channel/method_channel.h"

#include <QRect>
#include <QWindow>

namespace lk {

inline constexpr char kWindowChannelName[] = "lk_desktop/window";
inline constexpr char kFullscreenErrorCode[] = "fullscreen";
inline constexpr char kFullscreenErrorMessage[] = "Could not change window mode";

struct FullscreenState {
  bool fullscreen = false;
  QRect savedGeometry;                            // the saved placement
  Qt::WindowStates savedStates = Qt::WindowNoState;  // maximised or not
  Qt::WindowFlags savedFlags;                     // the saved style
};

void HandleWindowChannelCall(QWindow* window, FullscreenState& state, const MethodCall& call,
                             const std::shared_ptr<MethodReply>& reply);

}  // namespace lk
