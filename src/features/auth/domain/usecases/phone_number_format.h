#pragma once
// The input formats of the sign-in forms, matched against the whole text.
#include <QString>

namespace lk {

struct PhoneNumberFormat {
  // A mainland mobile number: "1", a digit 3 to 9, nine more digits.
  static bool isMainlandMobile(const QString& text);
  // An SMS code: 4 to 6 digits.
  static bool isSmsCode(const QString& text);
};

}  // namespace lk
