#pragma once
// What the sign-in feature asks of the service. Every result is a value: a
// Failure or the answer; no operation throws.
#include "core/error/either.h"
#include "features/auth/data/models/login_response.h"
#include "features/auth/data/models/user_info.h"

#include <QCoroTask>
#include <QString>

namespace lk {

class AuthRepository {
 public:
  virtual ~AuthRepository() = default;

  // A success has already stored the token.
  virtual QCoro::Task<Either<LoginResponse>> loginWithCode(QString phoneNumber, QString code) = 0;
  virtual QCoro::Task<Either<LoginResponse>> loginWithPassword(QString account, QString password) = 0;
  virtual QCoro::Task<Either<Unit>> sendCode(QString phoneNumber) = 0;
  virtual QCoro::Task<Either<UserInfo>> getUserInfo() = 0;
  virtual QCoro::Task<Either<bool>> checkToken() = 0;
};

}  // namespace lk
