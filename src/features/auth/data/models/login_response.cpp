#include "features/auth/data/models/login_response.h"

namespace lk {

LoginResponse LoginResponse::fromJson(const JsonReader& json) {
  json.asObject();
  LoginResponse response;
  response.token = json.requireQString("token");
  response.expireTime = json.requireQString("expireTime");
  response.headImg = json.requireQString("headImg");
  response.memberExpireDate = json.optQString("memberExpireDate");
  response.nickName = json.requireQString("nickName");
  response.phoneNum = json.requireQString("phoneNum");
  return response;
}

Json LoginResponse::toJson() const {
  return {{"token", toStdString(token)},
          {"expireTime", toStdString(expireTime)},
          {"headImg", toStdString(headImg)},
          {"memberExpireDate", memberExpireDate ? Json(toStdString(*memberExpireDate)) : Json(nullptr)},
          {"nickName", toStdString(nickName)},
          {"phoneNum", toStdString(phoneNum)}};
}

UserInfo LoginResponse::userInfo() const { return UserInfo{headImg, memberExpireDate, nickName, phoneNum}; }

QString LoginResponse::toString() const {
  return QStringLiteral("LoginResponse(nickName: %1, expireTime: %2)").arg(nickName, expireTime);
}

}  // namespace lk
