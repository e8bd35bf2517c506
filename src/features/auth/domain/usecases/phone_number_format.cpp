#include "features/auth/domain/usecases/phone_number_format.h"

#include <QRegularExpression>

namespace lk {

bool PhoneNumberFormat::isMainlandMobile(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^1[3-9][0-9]{9}$"));
  return pattern.match(text).hasMatch();
}

bool PhoneNumberFormat::isSmsCode(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^[0-9]{4,6}$"));
  return pattern.match(text).hasMatch();
}

}  // namespace lk
