#pragma once
// Two-sided result of a repository operation: a Failure (left) or the value
// (right). Callers branch on the side and show the failure's message.
#include "core/error/failures.h"

#include <type_traits>
#include <utility>
#include <variant>

namespace lk {

struct Unit {
  bool operator==(const Unit&) const = default;
};

template <typename R, typename L = Failure>
class Either {
 public:
  // A Failure of any named kind converts to the left side.
  template <typename T>
    requires std::is_base_of_v<L, std::decay_t<T>>
  Either(T&& left) : value_(std::in_place_index<0>, L(std::forward<T>(left))) {}  // NOLINT(google-explicit-constructor)

  template <typename T>
    requires(!std::is_base_of_v<L, std::decay_t<T>> && std::is_constructible_v<R, T &&>)
  Either(T&& right) : value_(std::in_place_index<1>, R(std::forward<T>(right))) {}  // NOLINT(google-explicit-constructor)

  bool isLeft() const { return value_.index() == 0; }
  bool isRight() const { return value_.index() == 1; }
  const L& left() const { return std::get<0>(value_); }
  const R& right() const { return std::get<1>(value_); }

  template <typename OnLeft, typename OnRight>
  auto fold(OnLeft&& onLeft, OnRight&& onRight) const {
    return isLeft() ? onLeft(left()) : onRight(right());
  }

  bool operator==(const Either&) const = default;

 private:
  std::variant<L, R> value_;
};

}  // namespace lk
