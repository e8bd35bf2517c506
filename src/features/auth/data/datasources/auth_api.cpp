#include "features/auth/data/datasources/auth_api.h"

#include "platform/http/http_client.h"

namespace lk {

namespace {

LoginResponse readLoginResponse(const Json& json) { return LoginResponse::fromJson(JsonReader(json, "result")); }
UserInfo readUserInfo(const Json& json) { return UserInfo::fromJson(JsonReader(json, "result")); }

RequestOptions withQuery(QueryParameters query) {
  RequestOptions options;
  options.queryParameters = std::move(query);
  return options;
}

}  // namespace

QString AuthApi::codeLoginPath(const QString& apiCode) { return QStringLiteral("/user/%1/login").arg(apiCode); }

QString AuthApi::passwordLoginPath(const QString& apiCode) { return QStringLiteral("/user/pwd/login/%1").arg(apiCode); }

QCoro::Task<BaseResponse<LoginResponse>> AuthApi::loginWithCode(QString apiCode, QString phoneNum,
                                                                QString verificationCode) {
  const HttpResponse response = co_await client_.get(
      codeLoginPath(apiCode),
      withQuery({{QStringLiteral("phoneNum"), phoneNum}, {QStringLiteral("verificationCode"), verificationCode}}));
  co_return BaseResponse<LoginResponse>::fromJson(response.json(), readLoginResponse);
}

QCoro::Task<BaseResponse<LoginResponse>> AuthApi::loginWithPassword(QString apiCode, QString accountNo, QString pwd) {
  const HttpResponse response = co_await client_.get(
      passwordLoginPath(apiCode), withQuery({{QStringLiteral("accountNo"), accountNo}, {QStringLiteral("pwd"), pwd}}));
  co_return BaseResponse<LoginResponse>::fromJson(response.json(), readLoginResponse);
}

QCoro::Task<BaseResponse<Json>> AuthApi::sendCode(QString phoneNum, QString userType) {
  const HttpResponse response = co_await client_.get(
      QString::fromLatin1(kSendCodePath),
      withQuery({{QStringLiteral("phoneNum"), phoneNum}, {QStringLiteral("userType"), userType}}));
  co_return BaseResponse<Json>::fromJson(response.json(), [](const Json& json) { return json; });
}

QCoro::Task<BaseResponse<UserInfo>> AuthApi::getUserInfo() {
  const HttpResponse response = co_await client_.get(QString::fromLatin1(kUserInfoPath));
  co_return BaseResponse<UserInfo>::fromJson(response.json(), readUserInfo);
}

QCoro::Task<BaseResponse<bool>> AuthApi::checkToken() {
  const HttpResponse response = co_await client_.get(QString::fromLatin1(kCheckTokenPath));
  co_return BaseResponse<bool>::fromJson(response.json(), [](const Json& json) {
    if (!json.is_boolean()) throw JsonReadError("result", "result", "expected a boolean");
    return json.get<bool>();
  });
}

}  // namespace lk
