#include "runner/app_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace lk {

QString AppLoader::libraryFileName() {
#ifdef _WIN32
  return QStringLiteral("app.dll");
#else
  return QStringLiteral("app.so");
#endif
}

QString AppLoader::resolveDataDir(const QString& dataDir) {
  if (QDir::isAbsolutePath(dataDir)) return QDir::cleanPath(dataDir);
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') + dataDir);
}

bool AppLoader::load(const QString& libraryPath) {
  if (!QFileInfo::exists(libraryPath)) {
    error_ = QStringLiteral("the app library %1 is missing").arg(QDir::toNativeSeparators(libraryPath));
    return false;
  }
  library_.setFileName(libraryPath);
  if (!library_.load()) {
    error_ = QStringLiteral("the app library could not be loaded: %1").arg(library_.errorString());
    return false;
  }
  entry_ = reinterpret_cast<AppEntryFunction>(library_.resolve(kAppEntrySymbol));
  stop_ = reinterpret_cast<AppStopFunction>(library_.resolve(kAppStopSymbol));
  const char* missing = entry_ == nullptr ? kAppEntrySymbol : stop_ == nullptr ? kAppStopSymbol : nullptr;
  if (missing != nullptr) {
    error_ = QStringLiteral("the app library has no entry point %1").arg(QLatin1String(missing));
    return false;
  }
  return true;
}

int AppLoader::run(const AppHandoff& handoff) {
  if (entry_ == nullptr) return 1;
  return entry_(&handoff);
}

void AppLoader::stop() {
  if (stop_ != nullptr) stop_();
}

}  // namespace lk
