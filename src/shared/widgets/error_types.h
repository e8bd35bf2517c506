#pragma once
// The kinds of the full-area error view and the illustration, title and
// message each shows by default. QML sees the kinds as ErrorType.networkError
// and so on (their index).
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace lk {

enum class ErrorType { networkError, timeout, serverError, notFound, empty, unknown };

struct ErrorConfig {
  QString icon;  // a Material Icons glyph name
  QString title;
  QString message;
};

class ErrorTypes : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(ErrorType)
  QML_SINGLETON
  Q_PROPERTY(int networkError READ networkError CONSTANT)
  Q_PROPERTY(int timeout READ timeout CONSTANT)
  Q_PROPERTY(int serverError READ serverError CONSTANT)
  Q_PROPERTY(int notFound READ notFound CONSTANT)
  Q_PROPERTY(int empty READ empty CONSTANT)
  Q_PROPERTY(int unknown READ unknown CONSTANT)

 public:
  using QObject::QObject;

  int networkError() const { return int(ErrorType::networkError); }
  int timeout() const { return int(ErrorType::timeout); }
  int serverError() const { return int(ErrorType::serverError); }
  int notFound() const { return int(ErrorType::notFound); }
  int empty() const { return int(ErrorType::empty); }
  int unknown() const { return int(ErrorType::unknown); }

  static ErrorConfig configFor(ErrorType type);
  // { icon, title, message }; an index out of range reads as unknown.
  Q_INVOKABLE static QVariantMap config(int type);
};

}  // namespace lk
