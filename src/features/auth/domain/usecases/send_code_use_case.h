#pragma once
// Asks the service to send an SMS code to a mainland mobile number; an empty
// or malformed number ends as ServerFailure without a request.
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/auth/domain/usecases/phone_number_format.h"

#include <memory>

namespace lk {

class SendCodeUseCase {
 public:
  explicit SendCodeUseCase(std::shared_ptr<AuthRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Either<Unit>> operator()(QString phoneNumber) const {
    if (phoneNumber.isEmpty()) co_return ServerFailure(QStringLiteral("手机号不能为空"));
    if (!PhoneNumberFormat::isMainlandMobile(phoneNumber)) co_return ServerFailure(QStringLiteral("手机号格式不正确"));
    auto repository = repository_;
    co_return co_await repository->sendCode(std::move(phoneNumber));
  }

 private:
  std::shared_ptr<AuthRepository> repository_;
};

}  // namespace lk
