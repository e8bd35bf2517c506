#include "shared/web_view/web_engine_sandbox.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace lk::webEngineSandbox {

namespace {

std::optional<Conditions>& sandboxOverride() {
  static std::optional<Conditions> conditions;
  return conditions;
}

bool sandboxSwitchedOff() {
  if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) return true;
  return qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").split(' ').contains(QByteArrayLiteral("--no-sandbox"));
}

#ifdef Q_OS_LINUX
// The engine's sandbox puts each helper into new user, process and network
// namespaces; a child that only tries the same tells whether that works here
// (the child is single-threaded, which the call needs).
bool userNamespacesUsable() {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) _exit(unshare(CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNET) == 0 ? 0 : 1);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

Conditions probe() {
  Conditions conditions;
  conditions.switchedOff = sandboxSwitchedOff();
#ifdef Q_OS_LINUX
  conditions.root = getuid() == 0 || geteuid() == 0;
  // Only asked when it matters: as root the answer is already no.
  conditions.userNamespaces = conditions.switchedOff || conditions.root || userNamespacesUsable();
#endif
  return conditions;
}

}  // namespace

QString blocker(const Conditions& c) {
  if (c.switchedOff) return {};
  if (c.root) return QStringLiteral("the web engine's sandbox does not run as root");
  if (!c.userNamespaces)
    return QStringLiteral("the web engine's sandbox needs user namespaces, which are not available");
  return {};
}

Conditions current() {
  if (sandboxOverride()) return *sandboxOverride();
  static const Conditions found = probe();
  return found;
}

QString currentBlocker() { return blocker(current()); }

void setConditionsForTesting(std::optional<Conditions> conditions) { sandboxOverride() = conditions; }

}  // namespace lk::webEngineSandbox
