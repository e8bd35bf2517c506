#pragma once
// What the program hands the app library at start-up. Plain pointers: the
// program owns every object and outlives the app's use of them.
#include <string>
#include <vector>

class QQmlEngine;
class QQuickWindow;

namespace lk {

class MethodChannelRegistry;

struct AppHandoff {
  int abiVersion = 2;
  QQmlEngine* engine = nullptr;
  QQuickWindow* window = nullptr;
  MethodChannelRegistry* channels = nullptr;
  std::vector<std::string> arguments;  // UTF-8, program name dropped; the app ignores them
  // Called once on the UI thread when the start-up has ended: 0 once the root
  // view is in the window, non-zero when it failed or was stopped.
  void (*startupFinished)(void* context, int result) = nullptr;
  void* startupContext = nullptr;
};

// The app library's entry point, exported with C linkage. Starts the start-up
// in the program's event loop and returns 0, or non-zero when it could not
// start (then startupFinished is never called).
using AppEntryFunction = int (*)(const AppHandoff*);
inline constexpr const char kAppEntrySymbol[] = "lk_app_main";
// Asks a running start-up to stop (the window was closed): the step that
// waits ends at once, no further step runs, and startupFinished follows.
using AppStopFunction = void (*)();
inline constexpr const char kAppStopSymbol[] = "lk_app_stop_startup";
inline constexpr int kAppHandoffAbiVersion = 2;

}  // namespace lk
