#pragma once
// The profile's service client over the shared API client: the menu list,
// account deletion and invitation-code redemption. No headers or extras of its
// own; every reply is read as the envelope (an empty body fails the reading),
// transport errors pass as HttpException.
#include "core/network/base_response.h"
#include "features/profile/data/models/menu_item_dto.h"
#include "platform/http/http_client.h"

#include <QCoroTask>

#include <vector>

namespace lk {

class ProfileApi {
 public:
  explicit ProfileApi(HttpClient& client) : client_(&client) {}

  // GET "/v2/user/<apiCode>/menu/list". A result array is read element by
  // element (each must be an object); any other non-null result is an empty list.
  QCoro::Task<BaseResponse<std::vector<MenuItemDto>>> getMenuList(QString apiCode);
  // GET "/user/<apiCode>/deleteUser"; the result is kept as it came.
  QCoro::Task<BaseResponse<Json>> deleteUser(QString apiCode);
  // POST "/invite/redeemCode" with the query inviteCode, codeType and no body.
  QCoro::Task<BaseResponse<Json>> redeemInviteCode(QString inviteCode, QString codeType);

 private:
  HttpClient* client_;
};

}  // namespace lk
