#pragma once
// Signs in with an account and a password, as typed (no checks here: the
// controller refuses empty fields).
#include "features/auth/domain/repositories/auth_repository.h"

#include <memory>

namespace lk {

class LoginWithPasswordUseCase {
 public:
  explicit LoginWithPasswordUseCase(std::shared_ptr<AuthRepository> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<Either<LoginResponse>> operator()(QString account, QString password) const {
    auto repository = repository_;
    co_return co_await repository->loginWithPassword(std::move(account), std::move(password));
  }

 private:
  std::shared_ptr<AuthRepository> repository_;
};

}  // namespace lk
