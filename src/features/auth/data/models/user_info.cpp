#include "features/auth/data/models/user_info.h"

namespace lk {

namespace {

Json optionalText(const std::optional<QString>& value) {
  return value ? Json(toStdString(*value)) : Json(nullptr);
}

}  // namespace

UserInfo UserInfo::fromJson(const JsonReader& json) {
  json.asObject();
  UserInfo info;
  info.headImg = json.requireQString("headImg");
  info.memberExpireDate = json.optQString("memberExpireDate");
  info.nickName = json.requireQString("nickName");
  info.phoneNum = json.requireQString("phoneNum");
  return info;
}

Json UserInfo::toJson() const {
  return {{"headImg", toStdString(headImg)},
          {"memberExpireDate", optionalText(memberExpireDate)},
          {"nickName", toStdString(nickName)},
          {"phoneNum", toStdString(phoneNum)}};
}

// Leaves the phone number out: the text form may end up in a log.
QString UserInfo::toString() const {
  return QStringLiteral("UserInfo(nickName: %1, memberExpireDate: %2)")
      .arg(nickName, memberExpireDate.value_or(QStringLiteral("null")));
}

}  // namespace lk
