#pragma once
// The sign-in repository over AuthApi: reads the envelope, stores the token of
// a successful sign-in, and turns every error into a Failure.
//
// A sign-in captures the session revision before the call. When the revision
// has moved on by the time the answer arrives (a sign-out or another sign-in
// happened meanwhile), the answer is dropped as AuthSessionChangedFailure and
// nothing is stored; the token is saved with the captured revision as the
// expected one, so the store refuses it if the session moves on during the save.
//
// Transport errors map through the foundation's table (transportFailure).
// Owners keep it in a shared_ptr that outlives every call they await.
#include "core/storage/persistent_auth_storage.h"
#include "features/auth/data/datasources/auth_api.h"
#include "features/auth/domain/repositories/auth_repository.h"

#include <functional>

namespace lk {

class AuthSessionService;

class AuthRepositoryImpl : public AuthRepository {
 public:
  using SaveToken = std::function<QCoro::Task<>(QString token, SaveTokenOptions options)>;

  // `saveToken` is normally TokenStorageService::saveToken; the session is
  // normally AuthSessionService::instance(). The API code comes from the
  // installed flavour record.
  AuthRepositoryImpl(AuthApi api, SaveToken saveToken, AuthSessionService& session);

  QCoro::Task<Either<LoginResponse>> loginWithCode(QString phoneNumber, QString code) override;
  QCoro::Task<Either<LoginResponse>> loginWithPassword(QString account, QString password) override;
  QCoro::Task<Either<Unit>> sendCode(QString phoneNumber) override;
  QCoro::Task<Either<UserInfo>> getUserInfo() override;
  QCoro::Task<Either<bool>> checkToken() override;

 private:
  QCoro::Task<Either<LoginResponse>> signIn(std::function<QCoro::Task<BaseResponse<LoginResponse>>()> call);

  AuthApi api_;
  SaveToken saveToken_;
  AuthSessionService& session_;
};

}  // namespace lk
