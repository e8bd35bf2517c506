// Sign-in endpoints of the fake service: code and password sign-in for the
// sample accounts, the SMS code request, the profile and the token check.
#include "tests/support/fake_service/fake_route_table.h"
#include "tests/support/fake_service/sample/auth_sample.h"

#include <QRegularExpression>

namespace {

using lk::test::FakeRequest;
using lk::test::FakeResponse;
using Json = nlohmann::ordered_json;
namespace sample = lk::test::auth_sample;

QString authText(const char* value) { return QString::fromUtf8(value); }

Json profile(bool codeAccount) {
  Json result;
  result["headImg"] = "";
  result["memberExpireDate"] = nullptr;
  result["nickName"] = codeAccount ? sample::kCodeNickName : sample::kPasswordNickName;
  result["phoneNum"] = codeAccount ? sample::kPhoneNumber : "13700000001";
  return result;
}

FakeResponse signedIn(bool codeAccount) {
  Json result;
  result["token"] = codeAccount ? sample::kCodeToken : sample::kPasswordToken;
  result["expireTime"] = sample::kExpireTime;
  const Json user = profile(codeAccount);
  for (const auto& [key, value] : user.items()) result[key] = value;
  return FakeResponse::ok(result);
}

FakeResponse serverError() { return FakeResponse::fail(500, QStringLiteral("服务器内部错误"), 500); }

bool isMobile(const QString& phone) {
  static const QRegularExpression pattern(QStringLiteral("^1[3-9][0-9]{9}$"));
  return pattern.match(phone).hasMatch();
}

}  // namespace

LK_FAKE_ROUTES(auth) {
  // Every token the sample service sees is still valid.
  routes.get("/v2/user/checkToken", [](const FakeRequest&) { return FakeResponse::ok(true); });

  routes.get("/user/sendCode", [](const FakeRequest& request) {
    const QString phone = request.queryValue(QStringLiteral("phoneNum"));
    if (phone == authText(sample::kServerErrorPhoneNumber)) return serverError();
    if (!isMobile(phone)) return FakeResponse::fail(sample::kRefusedCode, authText(sample::kBadPhoneMessage));
    return FakeResponse::ok();
  });

  // "/user/{apiCode}/login" for any brand code.
  routes.get("/user/*", [](const FakeRequest& request) {
    static const QRegularExpression codeLogin(QStringLiteral("^/user/[^/]+/login$"));
    if (!codeLogin.match(request.path).hasMatch()) return FakeResponse::fail(404, QStringLiteral("not found"), 404);
    const QString phone = request.queryValue(QStringLiteral("phoneNum"));
    if (phone == authText(sample::kServerErrorPhoneNumber)) return serverError();
    if (phone == authText(sample::kPhoneNumber) && request.queryValue(QStringLiteral("verificationCode")) == authText(sample::kCode))
      return signedIn(true);
    return FakeResponse::fail(sample::kRefusedCode, authText(sample::kWrongCodeMessage));
  });

  routes.get("/user/pwd/login/*", [](const FakeRequest& request) {
    const QString account = request.queryValue(QStringLiteral("accountNo"));
    if (account == authText(sample::kServerErrorPhoneNumber)) return serverError();
    if (account == authText(sample::kAccount) && request.queryValue(QStringLiteral("pwd")) == authText(sample::kPassword))
      return signedIn(false);
    return FakeResponse::fail(sample::kRefusedCode, authText(sample::kWrongPasswordMessage));
  });

  // The profile of whichever sample account the token belongs to.
  routes.get("/user/info", [](const FakeRequest& request) {
    const QString token = request.header(QStringLiteral("token"));
    if (token == authText(sample::kCodeToken)) return FakeResponse::ok(profile(true));
    if (token == authText(sample::kPasswordToken)) {
      // The password account is a member: the profile page shows its date.
      Json member = profile(false);
      member["memberExpireDate"] = sample::kPasswordMemberExpireDate;
      return FakeResponse::ok(member);
    }
    return FakeResponse::fail(401, QStringLiteral("未登录"));
  });
}
