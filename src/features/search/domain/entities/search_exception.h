#pragma once
// The search services' refusals: an envelope code with the text shown for it.
#include <QString>

#include <stdexcept>

namespace lk {

class CodedSearchException : public std::runtime_error {
 public:
  int code() const { return code_; }
  const QString& message() const { return message_; }
  // "<Type>(code: <code>, message: <message>)"
  QString toString() const { return QString::fromStdString(what()); }

 protected:
  CodedSearchException(const char* typeName, int code, QString message)
      : std::runtime_error(QStringLiteral("%1(code: %2, message: %3)")
                               .arg(QLatin1String(typeName))
                               .arg(code)
                               .arg(message)
                               .toStdString()),
        code_(code),
        message_(std::move(message)) {}

 private:
  int code_;
  QString message_;
};

// The catalogue search refused (codes 201, 205, 500 and others).
class SearchException : public CodedSearchException {
 public:
  SearchException(int code, QString message) : CodedSearchException("SearchException", code, std::move(message)) {}
};

// The selectable-album search refused: a body that is not an object, no result
// object, or another code.
class SelectableAlbumSearchException : public CodedSearchException {
 public:
  SelectableAlbumSearchException(int code, QString message)
      : CodedSearchException("SelectableAlbumSearchException", code, std::move(message)) {}
};

}  // namespace lk
