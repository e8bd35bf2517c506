#include "platform/http/http_exception.h"

#include "platform/log/log_redaction.h"

#include <QUrl>

namespace lk {

HttpException::HttpException(Kind kind, RequestOptions requestOptions, QString message,
                             std::optional<HttpResponse> response)
    : kind_(kind),
      requestOptions_(std::move(requestOptions)),
      message_(withoutUrlQueries(message)),
      response_(std::move(response)),
      what_((kindName(kind_) + QStringLiteral(": ") + message_).toStdString()) {}

QString HttpException::kindName(Kind kind) {
  switch (kind) {
    case Kind::ConnectionTimeout: return QStringLiteral("connectionTimeout");
    case Kind::SendTimeout: return QStringLiteral("sendTimeout");
    case Kind::ReceiveTimeout: return QStringLiteral("receiveTimeout");
    case Kind::BadCertificate: return QStringLiteral("badCertificate");
    case Kind::BadResponse: return QStringLiteral("badResponse");
    case Kind::Cancel: return QStringLiteral("cancel");
    case Kind::ConnectionError: return QStringLiteral("connectionError");
    case Kind::Unknown: return QStringLiteral("unknown");
  }
  return QStringLiteral("unknown");
}

QString HttpException::withoutUrlQueries(const QString& text) { return redactUrlQueries(text); }

}  // namespace lk
