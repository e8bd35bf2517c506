#pragma once
// Loads the app library from the data folder and runs its entry point.
#include "platform/host/app_handoff.h"

#include <QLibrary>
#include <QString>

namespace lk {

class AppLoader {
 public:
  // The library's file name inside the data folder.
  static QString libraryFileName();
  // Resolves `dataDir` against the program's own folder when it is relative.
  static QString resolveDataDir(const QString& dataDir);

  bool load(const QString& libraryPath);
  int run(const AppHandoff& handoff);
  const QString& errorString() const { return error_; }

 private:
  QLibrary library_;
  AppEntryFunction entry_ = nullptr;
  QString error_;
};

}  // namespace lk
