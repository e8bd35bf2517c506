#pragma once
// Whether the web engine's sandbox can start in this process. The engine ends
// the whole process when it cannot (run as root, or on Linux without user
// namespaces), so the web view asks before the engine starts and shows its
// error view instead. The app never switches the sandbox off itself: only a
// QTWEBENGINE_DISABLE_SANDBOX or "--no-sandbox" in QTWEBENGINE_CHROMIUM_FLAGS
// from whoever runs the program (the tests do) lets the engine run without it.
#include <QString>

#include <optional>

namespace lk::webEngineSandbox {

struct Conditions {
  bool switchedOff = false;    // the environment runs the engine without its sandbox
  bool root = false;           // the process runs as root
  bool userNamespaces = true;  // Linux: the process may make user namespaces
};

// Why the sandbox cannot start under these conditions; empty when it can or is off.
QString blocker(const Conditions& conditions);
// The conditions of this process, found once (a short-lived child tries the namespaces).
Conditions current();
// blocker(current()).
QString currentBlocker();
// Tests replace the conditions of this process (nullopt: find them again).
void setConditionsForTesting(std::optional<Conditions> conditions);

}  // namespace lk::webEngineSandbox
