#pragma once
// The profile's access to the service. No operation throws: every failure is
// a Failure value (server refusal, transport error, unreadable reply).
#include "core/error/either.h"
#include "features/profile/domain/entities/menu_item.h"

#include <QCoroTask>

#include <vector>

namespace lk {

class ProfileRepository {
 public:
  virtual ~ProfileRepository() = default;
  // The menu, ascending by sort.
  virtual QCoro::Task<Either<std::vector<MenuItem>>> getMenuList() = 0;
  // The reply's msg on success.
  virtual QCoro::Task<Either<QString>> deleteUser() = 0;
  virtual QCoro::Task<Either<QString>> redeemInviteCode(QString inviteCode) = 0;
};

}  // namespace lk
