#include "features/profile/data/datasources/profile_api.h"

namespace lk {

namespace {

RequestOptions profileJsonRequest() {
  RequestOptions options;
  options.responseType = ResponseType::Json;
  return options;
}

BaseResponse<Json> profileRawEnvelope(const Json& body) {
  return BaseResponse<Json>::fromJson(body, [](const Json& result) { return result; });
}

}  // namespace

QCoro::Task<BaseResponse<std::vector<MenuItemDto>>> ProfileApi::getMenuList(QString apiCode) {
  HttpClient* client = client_;
  const HttpResponse response =
      co_await client->get(QStringLiteral("/v2/user/") + apiCode + QStringLiteral("/menu/list"), profileJsonRequest());
  co_return BaseResponse<std::vector<MenuItemDto>>::fromJson(response.json(), [](const Json& result) {
    std::vector<MenuItemDto> items;
    if (!result.is_array()) return items;
    const JsonReader list(result, "result");
    for (std::size_t i = 0; i < list.size(); ++i) items.push_back(MenuItemDto::fromJson(list.at(i)));
    return items;
  });
}

QCoro::Task<BaseResponse<Json>> ProfileApi::deleteUser(QString apiCode) {
  HttpClient* client = client_;
  const HttpResponse response =
      co_await client->get(QStringLiteral("/user/") + apiCode + QStringLiteral("/deleteUser"), profileJsonRequest());
  co_return profileRawEnvelope(response.json());
}

QCoro::Task<BaseResponse<Json>> ProfileApi::redeemInviteCode(QString inviteCode, QString codeType) {
  RequestOptions options = profileJsonRequest();
  options.queryParameters = {{QStringLiteral("inviteCode"), inviteCode}, {QStringLiteral("codeType"), codeType}};
  HttpClient* client = client_;
  const HttpResponse response =
      co_await client->post(QStringLiteral("/invite/redeemCode"), RequestBody{}, std::move(options));
  co_return profileRawEnvelope(response.json());
}

}  // namespace lk
