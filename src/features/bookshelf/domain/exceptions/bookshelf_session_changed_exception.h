#pragma once
// An answer of the service arrived after the sign-in session changed: it
// belongs to the old session and is dropped, never applied.
#include "core/error/exceptions.h"

namespace lk {

class BookshelfSessionChangedException : public AppException {
 public:
  BookshelfSessionChangedException() : AppException(QStringLiteral("登录会话已变化")) {}
};

}  // namespace lk
