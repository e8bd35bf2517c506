#pragma once
// Loads the app library from the data folder, starts the app through its
// entry point and can ask a start-up that still runs to stop.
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
  // Returns the entry's result: 0 when the start-up began.
  int run(const AppHandoff& handoff);
  void stop();
  const QString& errorString() const { return error_; }

 private:
  QLibrary library_;
  AppEntryFunction entry_ = nullptr;
  AppStopFunction stop_ = nullptr;
  QString error_;
};

}  // namespace lk
