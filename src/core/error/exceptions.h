#pragma once
// Exceptions of the foundation. Each carries its text as UTF-8 (what()) and as
// QString (message()).
#include <QString>

#include <stdexcept>

namespace lk {

class AppException : public std::runtime_error {
 public:
  explicit AppException(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromUtf8(what()); }
};

// Credentials could not be written, verified or voided safely.
class TokenPersistenceException : public AppException {
 public:
  TokenPersistenceException()
      : AppException(QStringLiteral("登录信息未能安全保存，请重试；若仍失败请重启应用后再试。")) {}
};

// An expected session revision or expected token no longer matches.
class AuthStorageSessionChangedException : public AppException {
 public:
  AuthStorageSessionChangedException() : AppException(QStringLiteral("Authentication session changed")) {}
};

}  // namespace lk
