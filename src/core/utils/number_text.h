#pragma once
// Reading numbers from text the way the service's data needs, and rounding
// for display.
#include <QString>
#include <QtGlobal>

#include <optional>

namespace lk {

// An optional sign, then decimal digits or "0x" and hexadecimal digits, with
// white space around and nothing else; a decimal point makes it no integer.
// Values outside 64 bits are refused.
std::optional<qint64> integerFromText(const QString& text);

// An optional sign, digits with an optional fraction and exponent (".5" and
// "5." included), white space around. "NaN" and "Infinity" are not numbers;
// a value too large for a double reads as infinity.
std::optional<double> realFromText(const QString& text);

// `value` rounded to one decimal from its exact binary value, halves away
// from zero (76.25 -> 76.3, where printf gives 76.2), and read back as the
// double nearest to that decimal. Values that are not finite come back as they are.
double roundToOneDecimal(double value);

}  // namespace lk
