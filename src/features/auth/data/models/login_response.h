#pragma once
// The payload of a successful sign-in: the session token with its expiry and
// the user's profile. JSON keys equal the field names; an absent membership
// date is written as null.
#include "features/auth/data/models/user_info.h"
#include "platform/json/json_reader.h"

#include <QString>

#include <optional>

namespace lk {

struct LoginResponse {
  QString token;
  QString expireTime;  // "<date> <time of day>", stored as sent
  QString headImg;
  std::optional<QString> memberExpireDate;
  QString nickName;
  QString phoneNum;

  // Strict: a missing or null required key, or a value of another kind, throws JsonReadError.
  static LoginResponse fromJson(const JsonReader& json);
  Json toJson() const;
  // The profile part, in the key order the profile cache keeps.
  UserInfo userInfo() const;
  static QString typeName() { return QStringLiteral("LoginResponse"); }
  // Never holds the token or the phone number.
  QString toString() const;

  bool operator==(const LoginResponse&) const = default;
};

}  // namespace lk
