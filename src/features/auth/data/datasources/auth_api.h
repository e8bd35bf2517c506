#pragma once
// The sign-in endpoints of the service, one operation each. Every operation
// is a GET without body, extra headers or request markers on the shared API
// client, and answers the reply parsed as the common envelope. Transport
// errors throw HttpException; a reply that is not a readable envelope (no
// body, a missing key, a value of another kind) throws JsonReadError.
//
// The phone number, code and password travel in the query, which neither the
// client's logs nor its error messages ever contain.
#include "core/network/base_response.h"
#include "features/auth/data/models/login_response.h"
#include "features/auth/data/models/user_info.h"

#include <QCoroTask>
#include <QString>

namespace lk {

class HttpClient;

class AuthApi {
 public:
  static constexpr const char* kSendCodePath = "/user/sendCode";
  static constexpr const char* kUserInfoPath = "/user/info";
  static constexpr const char* kCheckTokenPath = "/v2/user/checkToken";
  // "/user/{apiCode}/login" and "/user/pwd/login/{apiCode}".
  static QString codeLoginPath(const QString& apiCode);
  static QString passwordLoginPath(const QString& apiCode);

  // The client must outlive the calls.
  explicit AuthApi(HttpClient& client) : client_(client) {}

  QCoro::Task<BaseResponse<LoginResponse>> loginWithCode(QString apiCode, QString phoneNum, QString verificationCode);
  QCoro::Task<BaseResponse<LoginResponse>> loginWithPassword(QString apiCode, QString accountNo, QString pwd);
  // `userType` is the brand's API code. The payload is not read.
  QCoro::Task<BaseResponse<Json>> sendCode(QString phoneNum, QString userType);
  QCoro::Task<BaseResponse<UserInfo>> getUserInfo();
  QCoro::Task<BaseResponse<bool>> checkToken();

 private:
  HttpClient& client_;
};

}  // namespace lk
