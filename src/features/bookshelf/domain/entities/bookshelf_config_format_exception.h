#pragma once

#include <QString>
#include <stdexcept>

namespace lk {

// A bookshelf home configuration (as the service sends it, or as it was cached)
// breaks a rule of its format. The message names the rule; it is never shown
// to the user.
class BookshelfConfigFormatException : public std::runtime_error {
 public:
  explicit BookshelfConfigFormatException(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}

  const QString& message() const { return message_; }

 private:
  QString message_;
};

}  // namespace lk
