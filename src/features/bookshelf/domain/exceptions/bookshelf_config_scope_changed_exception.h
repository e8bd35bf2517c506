#pragma once
// The sign-in or the scope changed while a bookshelf configuration request was
// under way; its answer belongs to nobody any more.
#include "core/error/exceptions.h"

namespace lk {

class BookshelfConfigScopeChangedException : public AppException {
 public:
  BookshelfConfigScopeChangedException() : AppException(text()) {}

  static QString text() { return QStringLiteral("书架配置请求的用户或环境已变化，请重新加载"); }
};

}  // namespace lk
