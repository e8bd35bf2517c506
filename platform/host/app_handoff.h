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
  int abiVersion = 1;
  QQmlEngine* engine = nullptr;
  QQuickWindow* window = nullptr;
  MethodChannelRegistry* channels = nullptr;
  std::vector<std::string> arguments;  // UTF-8, program name dropped; the app ignores them
};

// The app library's entry point, exported with C linkage. Returns 0 when the
// root view was created in the window, non-zero otherwise.
using AppEntryFunction = int (*)(const AppHandoff*);
inline constexpr const char kAppEntrySymbol[] = "lk_app_main";
inline constexpr int kAppHandoffAbiVersion = 1;

}  // namespace lk
