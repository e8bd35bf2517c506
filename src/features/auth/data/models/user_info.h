#pragma once
// The signed-in user's profile as the service sends it ("/user/info", and the
// sign-in reply). JSON keys equal the field names; an absent membership date
// is written as null.
#include "platform/json/json_reader.h"

#include <QString>

#include <optional>

namespace lk {

struct UserInfo {
  QString headImg;
  std::optional<QString> memberExpireDate;  // absent for non-members
  QString nickName;
  QString phoneNum;

  // Strict: a missing or null required key, or a value of another kind, throws JsonReadError.
  static UserInfo fromJson(const JsonReader& json);
  Json toJson() const;
  static QString typeName() { return QStringLiteral("UserInfo"); }
  QString toString() const;

  bool operator==(const UserInfo&) const = default;
};

}  // namespace lk
