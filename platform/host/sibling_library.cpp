#include "platform/host/sibling_library.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>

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

QString siblingLibraryPath(const QString& stem) {
#ifdef _WIN32
  const QString name = stem + QStringLiteral(".dll");
#else
  const QString name = stem + QStringLiteral(".so");
#endif
  const QString folder = ownLibraryFolder();
  return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

QFunctionPointer resolveSiblingEntry(const QString& stem, const char* entry, QString* error) {
  // A QLibrary unloads only when asked, so the library outlives this object.
  QLibrary library(siblingLibraryPath(stem));
  if (!library.load()) {
    if (error) *error = QStringLiteral("%1 could not be loaded: %2").arg(library.fileName(), library.errorString());
    return nullptr;
  }
  const QFunctionPointer function = library.resolve(entry);
  if (!function && error) *error = QStringLiteral("%1 has no %2").arg(library.fileName(), QLatin1String(entry));
  return function;
}

}  // namespace lk
