#pragma once
// The service refused a search (its envelope code), with the text shown for it.
#include <QString>

#include <stdexcept>

namespace lk {

class SearchException : public std::runtime_error {
 public:
  SearchException(int code, QString message)
      : std::runtime_error(textForm(code, message).toStdString()), code_(code), message_(std::move(message)) {}

  int code() const { return code_; }
  const QString& message() const { return message_; }
  QString toString() const { return textForm(code_, message_); }

 private:
  static QString textForm(int code, const QString& message) {
    return QStringLiteral("SearchException(code: %1, message: %2)").arg(code).arg(message);
  }
  int code_;
  QString message_;
};

// The selectable-album search's refusal: an envelope that is not an object, has
// no result object, or carries another code.
class SelectableAlbumSearchException : public std::runtime_error {
 public:
  SelectableAlbumSearchException(int code, QString message)
      : std::runtime_error(textForm(code, message).toStdString()), code_(code), message_(std::move(message)) {}

  int code() const { return code_; }
  const QString& message() const { return message_; }
  QString toString() const { return textForm(code_, message_); }

 private:
  static QString textForm(int code, const QString& message) {
    return QStringLiteral("SelectableAlbumSearchException(code: %1, message: %2)").arg(code).arg(message);
  }
  int code_;
  QString message_;
};

}  // namespace lk
