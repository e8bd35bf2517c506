#pragma once

#include <QString>
#include <stdexcept>

namespace lk {

// The sign-in or the scope changed while a bookshelf configuration request was
// under way; its answer belongs to nobody any more.
class BookshelfConfigScopeChangedException : public std::runtime_error {
 public:
  BookshelfConfigScopeChangedException() : std::runtime_error(text().toStdString()) {}

  QString message() const { return text(); }

  static QString text() { return QStringLiteral("书架配置请求的用户或环境已变化，请重新加载"); }
};

}  // namespace lk
