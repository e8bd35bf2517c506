#include "shared/widgets/web_engine_bridge.h"

#include "platform/host/web_engine_setup.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <mutex>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace lk {

namespace {

// The folder of the library this code is in (the app library).
QString ownLibraryFolder() {
#ifdef _WIN32
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&ownLibraryFolder), &module))
    return {};
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  if (length == 0 || length == MAX_PATH) return {};
  return QFileInfo(QString::fromWCharArray(path, int(length))).absolutePath();
#else
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ownLibraryFolder), &info) == 0 || info.dli_fname == nullptr) return {};
  return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
#endif
}

}  // namespace

QString WebEngineBridge::libraryPath() {
#ifdef _WIN32
  const QString name = QStringLiteral("web_engine.dll");
#else
  const QString name = QStringLiteral("web_engine.so");
#endif
  const QString folder = ownLibraryFolder();
  return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

WebEngineBridge* WebEngineBridge::instance(QString* error) {
  static std::mutex mutex;
  static WebEngineBridge* bridge = nullptr;
  std::lock_guard lock(mutex);
  if (bridge) return bridge;
  // Kept for the process: the engine cannot be unloaded once it ran.
  static QLibrary* library = nullptr;
  if (!library) library = new QLibrary(libraryPath());
  // The engine looks for the scene graph's share group when it loads.
  if (!library->isLoaded()) prepareWebEngineShareContext();
  if (!library->load()) {
    if (error) *error = QStringLiteral("the web engine library could not be loaded: %1").arg(library->errorString());
    return nullptr;
  }
  const auto entry = reinterpret_cast<LkWebEngineBridgeEntry>(library->resolve(kWebEngineBridgeEntrySymbol));
  if (entry) bridge = entry();
  if (!bridge && error) *error = QStringLiteral("the web engine library has no bridge");
  return bridge;
}

}  // namespace lk
