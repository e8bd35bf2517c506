#pragma once
// Libraries that ship beside the app library and are loaded only when their
// feature is first used (the web engine's side, the microphone's side).
#include <QString>
#include <QtGlobal>

#include <mutex>

namespace lk {

// The file of the library named `stem` ("web_engine" → web_engine.so or
// web_engine.dll) in the folder of the library this code is linked into.
QString siblingLibraryPath(const QString& stem);

// Loads that library (it stays for the process) and returns its function
// `entry`; null, with `error` saying why, when the library is missing or lacks it.
QFunctionPointer resolveSiblingEntry(const QString& stem, const char* entry, QString* error);

// The object the library's entry function (`Bridge* entry()`) returns, asked
// for once: later calls return it without loading anything; null until one
// call succeeds.
template <typename Bridge>
Bridge* siblingBridge(const QString& stem, const char* entry, QString* error) {
  static std::mutex mutex;
  static Bridge* bridge = nullptr;
  std::lock_guard lock(mutex);
  if (bridge) return bridge;
  if (auto make = reinterpret_cast<Bridge* (*)()>(resolveSiblingEntry(stem, entry, error))) {
    bridge = make();
    if (!bridge && error) *error = QStringLiteral("%1 made no bridge").arg(stem);
  }
  return bridge;
}

}  // namespace lk
