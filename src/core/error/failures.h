#pragma once
// The failure side of a repository result: a kind and the Chinese text shown to
// the user. Failures are plain values; the named kinds below only fix the kind
// at construction, so a Failure can be copied and compared without slicing.
#include <QString>

#include <utility>

namespace lk {

class Failure {
 public:
  enum class Kind { server, network, unknown, authSessionChanged, tokenPersistence };

  Kind kind() const { return kind_; }
  const QString& message() const { return message_; }

  template <typename Named>
  bool is() const { return kind_ == Named::kKind; }

  bool operator==(const Failure&) const = default;

 protected:
  Failure(Kind kind, QString message) : kind_(kind), message_(std::move(message)) {}

 private:
  Kind kind_;
  QString message_;
};

// The service answered but refused, or answered with an error status.
class ServerFailure : public Failure {
 public:
  static constexpr Kind kKind = Kind::server;
  explicit ServerFailure(QString message) : Failure(kKind, std::move(message)) {}
};

// The request did not complete.
class NetworkFailure : public Failure {
 public:
  static constexpr Kind kKind = Kind::network;
  explicit NetworkFailure(QString message) : Failure(kKind, std::move(message)) {}
};

// An unexpected exception or an unclassified transport error.
class UnknownFailure : public Failure {
 public:
  static constexpr Kind kKind = Kind::unknown;
  explicit UnknownFailure(QString message) : Failure(kKind, std::move(message)) {}
};

// The sign-in session changed while a sign-in call was running.
class AuthSessionChangedFailure : public Failure {
 public:
  static constexpr Kind kKind = Kind::authSessionChanged;
  AuthSessionChangedFailure() : Failure(kKind, QStringLiteral("登录会话已变化")) {}
};

// The credentials of a successful sign-in could not be stored safely.
class TokenPersistenceFailure : public Failure {
 public:
  static constexpr Kind kKind = Kind::tokenPersistence;
  TokenPersistenceFailure()
      : Failure(kKind, QStringLiteral("登录信息未能安全保存，请重试；若仍失败请重启应用后再试。")) {}
};

}  // namespace lk
