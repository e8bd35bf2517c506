#pragma once
// Reads the profile envelopes: success needs `success` true and code 200 (and a
// result for the menu), else a ServerFailure with msg; a transport error is a
// NetworkFailure "网络请求失败: <message>"; anything else (an unreadable reply)
// an UnknownFailure with the operation's prefix.
#include "features/profile/data/datasources/profile_api.h"
#include "features/profile/domain/repositories/profile_repository.h"

namespace lk {

class ProfileRepositoryImpl : public ProfileRepository {
 public:
  explicit ProfileRepositoryImpl(ProfileApi api) : api_(api) {}

  QCoro::Task<Either<std::vector<MenuItem>>> getMenuList() override;
  QCoro::Task<Either<QString>> deleteUser() override;
  QCoro::Task<Either<QString>> redeemInviteCode(QString inviteCode) override;

 private:
  ProfileApi api_;
};

}  // namespace lk
