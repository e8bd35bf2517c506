#pragma once
// The signed-in user's profile from the service (used by the profile feature).
#include "features/auth/domain/repositories/auth_repository.h"

#include <memory>

namespace lk {

class GetUserInfoUseCase {
 public:
  explicit GetUserInfoUseCase(std::shared_ptr<AuthRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Either<UserInfo>> operator()() const {
    auto repository = repository_;
    co_return co_await repository->getUserInfo();
  }

 private:
  std::shared_ptr<AuthRepository> repository_;
};

}  // namespace lk
