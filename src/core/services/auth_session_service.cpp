#include "core/services/auth_session_service.h"

namespace lk {

AuthSessionService& AuthSessionService::instance() {
  static auto* service = new AuthSessionService();  // lives for the process
  return *service;
}

void AuthSessionService::notifySignedIn() { notify(AuthSessionChangeType::signedIn); }

void AuthSessionService::notifySignedOut(AuthSessionChangeType type) { notify(type); }

void AuthSessionService::notify(AuthSessionChangeType type) {
  ++revision_;
  lastChange_ = AuthSessionChange{revision_, type};
  emit changed();
}

}  // namespace lk
