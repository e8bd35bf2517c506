#pragma once
// An operation met a state in which it cannot go on ("video address not
// ready"); its text form is "Bad state: <message>".
#include <QString>

#include <stdexcept>

namespace lk {

class StateError : public std::runtime_error {
 public:
  explicit StateError(const QString& message)
      : std::runtime_error((QStringLiteral("Bad state: ") + message).toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

}  // namespace lk
