#include "shared/widgets/web_engine_bridge.h"

#include "platform/host/sibling_library.h"
#include "platform/host/web_engine_setup.h"

namespace lk {

QString WebEngineBridge::libraryPath() { return siblingLibraryPath(QStringLiteral("web_engine")); }

WebEngineBridge* WebEngineBridge::instance(QString* error) {
  // The engine looks for the scene graph's share group when it loads (it stays
  // for the process: the engine cannot be unloaded once it ran).
  prepareWebEngineShareContext();
  return siblingBridge<WebEngineBridge>(QStringLiteral("web_engine"), kWebEngineBridgeEntrySymbol, error);
}

}  // namespace lk
