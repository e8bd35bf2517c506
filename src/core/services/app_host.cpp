#include "core/services/app_host.h"

namespace lk {

namespace {
AppHandoff gHandoff;
}

void AppHost::install(const AppHandoff& handoff) { gHandoff = handoff; }
QQmlEngine* AppHost::engine() { return gHandoff.engine; }
QQuickWindow* AppHost::window() { return gHandoff.window; }
MethodChannelRegistry* AppHost::channels() { return gHandoff.channels; }

}  // namespace lk
