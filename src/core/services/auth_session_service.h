#pragma once
// The sign-in revision of the process: 0 at start, raised by exactly one per
// change of sign-in state (signed in, signed out, expired). Code that waits for
// the service captures the revision before the wait and drops its result, or
// passes the captured value as the expected revision of a credential write,
// when the revision has moved on. Listeners (the changed() signal, connected
// directly) run synchronously in connection order inside the operation that
// raised the change.
#include <QObject>

#include <optional>

namespace lk {

enum class AuthSessionChangeType { signedIn, signedOut, expired, membershipUpdated };

struct AuthSessionChange {
  int revision = 0;
  AuthSessionChangeType type = AuthSessionChangeType::signedIn;
  bool operator==(const AuthSessionChange&) const = default;
};

class AuthSessionService : public QObject {
  Q_OBJECT
  Q_PROPERTY(int authSessionRevision READ authSessionRevision NOTIFY changed)

 public:
  // The process-wide instance; never torn down.
  static AuthSessionService& instance();

  // A separate counter, for code that is handed its session (tests, stores).
  AuthSessionService() = default;

  int authSessionRevision() const { return revision_; }
  const std::optional<AuthSessionChange>& lastChange() const { return lastChange_; }

  void notifySignedIn();
  void notifySignedOut(AuthSessionChangeType type = AuthSessionChangeType::signedOut);

 signals:
  void changed();

 private:
  void notify(AuthSessionChangeType type);

  int revision_ = 0;
  std::optional<AuthSessionChange> lastChange_;
};

}  // namespace lk
