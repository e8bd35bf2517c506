#pragma once
// Signs in with a mainland mobile number and an SMS code, after checking both:
// an empty number, a number that is not a mainland mobile number, an empty
// code or a code whose length is not 4 or 6 end as ServerFailure without a
// request. Inputs are not trimmed.
#include "features/auth/domain/repositories/auth_repository.h"

#include <memory>

namespace lk {

class LoginWithCodeUseCase {
 public:
  explicit LoginWithCodeUseCase(std::shared_ptr<AuthRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Either<LoginResponse>> operator()(QString phoneNumber, QString code) const;

 private:
  static bool isValidPhoneNumber(const QString& phoneNumber);

  std::shared_ptr<AuthRepository> repository_;
};

}  // namespace lk
