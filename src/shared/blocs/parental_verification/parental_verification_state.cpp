#include "shared/blocs/parental_verification/parental_verification_state.h"

namespace lk {

namespace {

QString numeral(int n) {
  static const char16_t numerals[] = u"壹贰叁肆伍陆柒捌玖";
  return n >= 1 && n <= 9 ? QString(QChar(numerals[n - 1])) : QString::number(n);
}

}  // namespace

QString ParentalVerificationState::question() const {
  return numeral(firstFactor) + QStringLiteral(" × ") + numeral(secondFactor) + QStringLiteral(" =");
}

}  // namespace lk
