#include "core/utils/number_text.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <limits>

namespace lk {

std::optional<qint64> integerFromText(const QString& raw) {
  QStringView text = QStringView(raw).trimmed();
  bool negative = false;
  if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
    negative = text.front() == u'-';
    text = text.mid(1);
  }
  int base = 10;
  if (text.size() > 2 && text.front() == u'0' && (text[1] == u'x' || text[1] == u'X')) {
    base = 16;
    text = text.mid(2);
  }
  if (text.isEmpty()) return std::nullopt;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    const bool digit = u >= u'0' && u <= u'9';
    const bool hex = (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
    if (!digit && !(base == 16 && hex)) return std::nullopt;
  }
  bool ok = false;
  const qulonglong magnitude = text.toString().toULongLong(&ok, base);
  if (!ok) return std::nullopt;
  constexpr qulonglong kMax = static_cast<qulonglong>(std::numeric_limits<qint64>::max());
  if (negative) {
    if (magnitude > kMax + 1) return std::nullopt;
    return magnitude == kMax + 1 ? std::numeric_limits<qint64>::min() : -static_cast<qint64>(magnitude);
  }
  if (magnitude > kMax) return std::nullopt;
  return static_cast<qint64>(magnitude);
}

std::optional<double> realFromText(const QString& raw) {
  static const QRegularExpression kReal(
      QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
  const QString text = raw.trimmed();
  if (!kReal.match(text).hasMatch()) return std::nullopt;
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (ok) return value;
  // toDouble refuses overflow and underflow alike.
  const bool tiny = text.contains(QLatin1String("e-"), Qt::CaseInsensitive);
  const bool negative = text.startsWith(u'-');
  if (tiny) return negative ? -0.0 : 0.0;
  return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

double roundToOneDecimal(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 1e15) return value;
  // The exact decimal expansion of the double: its hundredths digit decides.
  char digits[160];
  std::snprintf(digits, sizeof digits, "%.80f", std::fabs(value));
  const char* point = digits;
  long long tenths = 0;
  for (; *point && *point != '.'; ++point) tenths = tenths * 10 + (*point - '0');
  const int firstDecimal = point[0] == '.' && point[1] ? point[1] - '0' : 0;
  const int secondDecimal = point[0] == '.' && point[1] && point[2] ? point[2] - '0' : 0;
  tenths = tenths * 10 + firstDecimal + (secondDecimal >= 5 ? 1 : 0);
  const double rounded = static_cast<double>(tenths) / 10.0;
  return value < 0 ? -rounded : rounded;
}

}  // namespace lk
