#pragma once
// Captures the sign-in revision before a request; after the answer arrived,
// ensureCurrent() throws BookshelfSessionChangedException when the session
// moved on meanwhile, so an answer of an older session is never applied.
#include "core/services/auth_session_service.h"
#include "features/bookshelf/domain/exceptions/bookshelf_session_changed_exception.h"

namespace lk {

class SessionAnswerGuard {
 public:
  SessionAnswerGuard() : revision_(AuthSessionService::instance().authSessionRevision()) {}

  void ensureCurrent() const {
    if (AuthSessionService::instance().authSessionRevision() != revision_) throw BookshelfSessionChangedException();
  }

 private:
  int revision_;
};

}  // namespace lk
