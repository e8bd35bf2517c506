#pragma once
// UI texts shared by several screens.
#include <QString>

namespace lk {

struct AppStrings {
  // Label of the sign-in page's resend button while it counts down.
  static QString resendCode(int seconds) { return QStringLiteral("重新发送(%1s)").arg(seconds); }
};

}  // namespace lk
