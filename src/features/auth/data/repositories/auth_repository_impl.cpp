#include "features/auth/data/repositories/auth_repository_impl.h"

#include "core/config/flavor_config.h"
#include "core/error/exceptions.h"
#include "core/error/transport_failure.h"
#include "core/services/auth_session_service.h"
#include "platform/http/http_exception.h"

#include <exception>
#include <optional>

namespace lk {

namespace {

QString apiCode() { return FlavorConfig::instance().apiCode; }

QString errorText(const std::exception& error) { return QString::fromUtf8(error.what()); }

}  // namespace

AuthRepositoryImpl::AuthRepositoryImpl(AuthApi api, SaveToken saveToken, AuthSessionService& session)
    : api_(api), saveToken_(std::move(saveToken)), session_(session) {}

QCoro::Task<Either<LoginResponse>> AuthRepositoryImpl::loginWithCode(QString phoneNumber, QString code) {
  // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
  std::function<QCoro::Task<BaseResponse<LoginResponse>>()> call = [this, phoneNumber, code] {
    return api_.loginWithCode(apiCode(), phoneNumber, code);
  };
  co_return co_await signIn(std::move(call));
}

QCoro::Task<Either<LoginResponse>> AuthRepositoryImpl::loginWithPassword(QString account, QString password) {
  std::function<QCoro::Task<BaseResponse<LoginResponse>>()> call = [this, account, password] {
    return api_.loginWithPassword(apiCode(), account, password);
  };
  co_return co_await signIn(std::move(call));
}

QCoro::Task<Either<LoginResponse>> AuthRepositoryImpl::signIn(
    std::function<QCoro::Task<BaseResponse<LoginResponse>>()> call) {
  const int revision = session_.authSessionRevision();
  const auto sessionChanged = [this, revision] { return session_.authSessionRevision() != revision; };
  std::optional<Either<LoginResponse>> failed;
  try {
    const BaseResponse<LoginResponse> response = co_await call();
    if (sessionChanged()) co_return AuthSessionChangedFailure();
    if (!(response.success && response.code == 200 && response.result)) co_return ServerFailure(response.msg);
    // Named, not a temporary inside the co_await: g++ 12 destroys such
    // temporaries twice.
    SaveTokenOptions options;
    options.expireTime = response.result->expireTime;
    options.expectedSessionRevision = revision;
    const QString token = response.result->token;
    co_await saveToken_(token, options);
    co_return *response.result;
  } catch (const AuthStorageSessionChangedException&) {
    failed = AuthSessionChangedFailure();
  } catch (const TokenPersistenceException&) {
    failed = TokenPersistenceFailure();
  } catch (const HttpException& error) {
    failed = sessionChanged() ? Either<LoginResponse>(AuthSessionChangedFailure()) : transportFailure(error);
  } catch (const std::exception& error) {
    failed = sessionChanged() ? Either<LoginResponse>(AuthSessionChangedFailure())
                              : UnknownFailure(QStringLiteral("登录失败: ") + errorText(error));
  }
  co_return *failed;
}

QCoro::Task<Either<Unit>> AuthRepositoryImpl::sendCode(QString phoneNumber) {
  std::optional<Either<Unit>> failed;
  const QString code = apiCode();
  try {
    const BaseResponse<Json> response = co_await api_.sendCode(phoneNumber, code);
    if (response.success && response.code == 200) co_return Unit{};
    co_return ServerFailure(response.msg);
  } catch (const HttpException& error) {
    failed = transportFailure(error);
  } catch (const std::exception& error) {
    failed = UnknownFailure(QStringLiteral("发送验证码失败: ") + errorText(error));
  }
  co_return *failed;
}

QCoro::Task<Either<UserInfo>> AuthRepositoryImpl::getUserInfo() {
  std::optional<Either<UserInfo>> failed;
  try {
    const BaseResponse<UserInfo> response = co_await api_.getUserInfo();
    if (response.success && response.code == 200 && response.result) co_return *response.result;
    co_return ServerFailure(response.msg);
  } catch (const HttpException& error) {
    failed = transportFailure(error);
  } catch (const std::exception& error) {
    failed = UnknownFailure(QStringLiteral("获取用户信息失败: ") + errorText(error));
  }
  co_return *failed;
}

QCoro::Task<Either<bool>> AuthRepositoryImpl::checkToken() {
  std::optional<Either<bool>> failed;
  try {
    const BaseResponse<bool> response = co_await api_.checkToken();
    if (response.code == 200) co_return response.result.value_or(false);
    co_return false;
  } catch (const HttpException& error) {
    failed = transportFailure(error);
  } catch (const std::exception& error) {
    failed = UnknownFailure(QStringLiteral("校验Token失败: ") + errorText(error));
  }
  co_return *failed;
}

}  // namespace lk
