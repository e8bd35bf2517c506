#pragma once
// What the program handed the app at start-up, reachable app-wide: the engine,
// the main window and the program's method channels.
#include "platform/host/app_handoff.h"

namespace lk {

class AppHost {
 public:
  static void install(const AppHandoff& handoff);
  static QQmlEngine* engine();
  static QQuickWindow* window();
  static MethodChannelRegistry* channels();  // null when started without the program (tests)
};

}  // namespace lk
