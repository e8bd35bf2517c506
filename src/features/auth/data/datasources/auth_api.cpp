#include "features/auth/data/datasources/auth_api.h"

#include "platform/http/http_client.h"

namespace lk {

namespace {

LoginResponse readLoginResponse(const Json& json) { return LoginResponse::fromJson(JsonReader(json, "result")); }
UserInfo readUserInfo(const Json& json) { return UserInfo::fromJson(JsonReader(json, "result")); }

// Not a braced list: g++ 12 miscompiles initializer lists inside coroutines.
RequestOptions withQuery(const QString& key1, const QString& value1, const QString& key2, const QString& value2) {
  RequestOptions options;
  options.queryParameters.append(qMakePair(key1, value1));
  options.queryParameters.append(qMakePair(key2, value2));
  return options;
}

}  // namespace

QString AuthApi::codeLoginPath(const QString& apiCode) { return QStringLiteral("/user/%1/login").arg(apiCode); }

QString AuthApi::passwordLoginPath(const QString& apiCode) { return QStringLiteral("/user/pwd/login/%1").arg(apiCode); }

QCoro::Task<BaseResponse<LoginResponse>> AuthApi::loginWithCode(QString apiCode, QString phoneNum,
                                                                QString verificationCode) {
  // Arguments are named locals: g++ 12 destroys temporaries inside a co_await twice.
  const QString path = codeLoginPath(apiCode);
  RequestOptions options = withQuery(QStringLiteral("phoneNum"), phoneNum, QStringLiteral("verificationCode"), verificationCode);
  const HttpResponse response = co_await client_.get(path, std::move(options));
  co_return BaseResponse<LoginResponse>::fromJson(response.json(), readLoginResponse);
}

QCoro::Task<BaseResponse<LoginResponse>> AuthApi::loginWithPassword(QString apiCode, QString accountNo, QString pwd) {
  const QString path = passwordLoginPath(apiCode);
  RequestOptions options = withQuery(QStringLiteral("accountNo"), accountNo, QStringLiteral("pwd"), pwd);
  const HttpResponse response = co_await client_.get(path, std::move(options));
  co_return BaseResponse<LoginResponse>::fromJson(response.json(), readLoginResponse);
}

QCoro::Task<BaseResponse<Json>> AuthApi::sendCode(QString phoneNum, QString userType) {
  const QString path = QString::fromLatin1(kSendCodePath);
  RequestOptions options = withQuery(QStringLiteral("phoneNum"), phoneNum, QStringLiteral("userType"), userType);
  const HttpResponse response = co_await client_.get(path, std::move(options));
  co_return BaseResponse<Json>::fromJson(response.json(), [](const Json& json) { return json; });
}

QCoro::Task<BaseResponse<UserInfo>> AuthApi::getUserInfo() {
  const QString path = QString::fromLatin1(kUserInfoPath);
  RequestOptions options;
  const HttpResponse response = co_await client_.get(path, std::move(options));
  co_return BaseResponse<UserInfo>::fromJson(response.json(), readUserInfo);
}

QCoro::Task<BaseResponse<bool>> AuthApi::checkToken() {
  const QString path = QString::fromLatin1(kCheckTokenPath);
  RequestOptions options;
  const HttpResponse response = co_await client_.get(path, std::move(options));
  co_return BaseResponse<bool>::fromJson(response.json(), [](const Json& json) {
    if (!json.is_boolean()) throw JsonReadError("result", "result", "expected a boolean");
    return json.get<bool>();
  });
}

}  // namespace lk
