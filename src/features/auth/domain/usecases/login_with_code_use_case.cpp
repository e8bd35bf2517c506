#include "features/auth/domain/usecases/login_with_code_use_case.h"

#include "features/auth/domain/usecases/phone_number_format.h"

namespace lk {

bool LoginWithCodeUseCase::isValidPhoneNumber(const QString& phoneNumber) {
  return PhoneNumberFormat::isMainlandMobile(phoneNumber);
}

QCoro::Task<Either<LoginResponse>> LoginWithCodeUseCase::operator()(QString phoneNumber, QString code) const {
  if (phoneNumber.isEmpty()) co_return ServerFailure(QStringLiteral("手机号不能为空"));
  if (!isValidPhoneNumber(phoneNumber)) co_return ServerFailure(QStringLiteral("手机号格式不正确"));
  if (code.isEmpty()) co_return ServerFailure(QStringLiteral("验证码不能为空"));
  // Length only: the service issues 4- or 6-digit codes.
  if (code.size() != 4 && code.size() != 6) co_return ServerFailure(QStringLiteral("验证码格式不正确"));
  auto repository = repository_;
  co_return co_await repository->loginWithCode(phoneNumber, code);
}

}  // namespace lk
