#pragma once
#include <variant>

namespace lk {

struct ParentalVerificationDigitEnteredEvent {
  int digit = 0;
  bool operator==(const ParentalVerificationDigitEnteredEvent&) const = default;
};

struct ParentalVerificationDeleteClickedEvent {
  bool operator==(const ParentalVerificationDeleteClickedEvent&) const = default;
};

struct ParentalVerificationRefreshClickedEvent {
  bool operator==(const ParentalVerificationRefreshClickedEvent&) const = default;
};

using ParentalVerificationEvent = std::variant<ParentalVerificationDigitEnteredEvent,
                                               ParentalVerificationDeleteClickedEvent,
                                               ParentalVerificationRefreshClickedEvent>;

}  // namespace lk
