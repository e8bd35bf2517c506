#pragma once
// A refusal of the word details endpoint (a code other than 200), with the
// service's message (possibly empty). Like WordStudyException its text form
// only names the class.
#include <QString>

#include <exception>

namespace lk {

class WordDetailException : public std::exception {
 public:
  explicit WordDetailException(QString message) : message_(std::move(message)) {}
  const QString& message() const { return message_; }
  const char* what() const noexcept override { return "WordDetailException"; }

 private:
  QString message_;
};

}  // namespace lk
