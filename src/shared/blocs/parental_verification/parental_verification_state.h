#pragma once
// The parental check's question and what has been entered. The right answer
// is never stored: it is the product of the two factors shown.
#include <QString>

namespace lk {

struct ParentalVerificationState {
  int firstFactor = 1;   // 1 to 9
  int secondFactor = 1;  // 1 to 9
  QString input;         // the digits entered so far
  bool hasError = false; // the previous answer was wrong
  bool solved = false;   // the entered digits equal the product

  // "壹 × 贰 =": the factors as Chinese financial numerals.
  QString question() const;
  QString answer() const { return QString::number(firstFactor * secondFactor); }
  // The number of the ordered pair, 0 to 80.
  int pairNumber() const { return (firstFactor - 1) * 9 + (secondFactor - 1); }

  bool operator==(const ParentalVerificationState&) const = default;
};

}  // namespace lk
