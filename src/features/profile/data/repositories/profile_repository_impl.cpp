#include "features/profile/data/repositories/profile_repository_impl.h"

#include "core/config/flavor_config.h"
#include "platform/http/http_exception.h"

#include <algorithm>

namespace lk {

namespace {

NetworkFailure profileNetworkFailure(const HttpException& error) {
  return NetworkFailure(QStringLiteral("网络请求失败: ") +
                        (error.message().isEmpty() ? QStringLiteral("null") : error.message()));
}

UnknownFailure profileUnknownFailure(const char* prefix, const std::exception& error) {
  return UnknownFailure(QString::fromUtf8(prefix) + QString::fromUtf8(error.what()));
}

Either<QString> profileMessageResult(const BaseResponse<Json>& response) {
  if (response.success && response.code == 200) return response.msg;
  return ServerFailure(response.msg);
}

}  // namespace

QCoro::Task<Either<std::vector<MenuItem>>> ProfileRepositoryImpl::getMenuList() {
  ProfileApi api = api_;
  try {
    const BaseResponse<std::vector<MenuItemDto>> response = co_await api.getMenuList(FlavorConfig::instance().apiCode);
    if (!response.success || response.code != 200 || !response.result) co_return ServerFailure(response.msg);
    std::vector<MenuItem> items;
    for (const MenuItemDto& dto : *response.result) items.push_back(dto.toEntity());
    std::stable_sort(items.begin(), items.end(),
                     [](const MenuItem& a, const MenuItem& b) { return a.sort < b.sort; });
    co_return items;
  } catch (const HttpException& error) {
    co_return profileNetworkFailure(error);
  } catch (const std::exception& error) {
    co_return profileUnknownFailure("获取菜单列表失败: ", error);
  }
}

QCoro::Task<Either<QString>> ProfileRepositoryImpl::deleteUser() {
  ProfileApi api = api_;
  try {
    const BaseResponse<Json> response = co_await api.deleteUser(FlavorConfig::instance().apiCode);
    co_return profileMessageResult(response);
  } catch (const HttpException& error) {
    co_return profileNetworkFailure(error);
  } catch (const std::exception& error) {
    co_return profileUnknownFailure("注销账号失败: ", error);
  }
}

QCoro::Task<Either<QString>> ProfileRepositoryImpl::redeemInviteCode(QString inviteCode) {
  ProfileApi api = api_;
  try {
    const BaseResponse<Json> response = co_await api.redeemInviteCode(inviteCode, QStringLiteral("inviteCode"));
    co_return profileMessageResult(response);
  } catch (const HttpException& error) {
    co_return profileNetworkFailure(error);
  } catch (const std::exception& error) {
    co_return profileUnknownFailure("兑换邀请码失败: ", error);
  }
}

}  // namespace lk
