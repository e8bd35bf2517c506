#pragma once
// A refusal of the word-study service: the reply's business code and its
// message ("接口返回数据为空" when a required payload is missing). Its text
// form (what()) only names the class and never holds the service's message,
// so a screen that shows short error texts falls back to its own wording.
#include <QString>

#include <exception>

namespace lk {

class WordStudyException : public std::exception {
 public:
  WordStudyException(int code, QString message) : code_(code), message_(std::move(message)) {}

  int code() const { return code_; }
  const QString& message() const { return message_; }
  const char* what() const noexcept override { return "WordStudyException"; }

 private:
  int code_;
  QString message_;
};

}  // namespace lk
