#include "platform/http/http_exception.h"

#include <QRegularExpression>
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

QString HttpException::withoutUrlQueries(const QString& text) {
  // An address runs from its scheme to the next blank or quote.
  static const QRegularExpression address(QStringLiteral("[A-Za-z][A-Za-z0-9+.-]*://[^\\s\"'<>]+"));
  QString out;
  qsizetype last = 0;
  auto it = address.globalMatch(text);
  while (it.hasNext()) {
    const auto m = it.next();
    out += QStringView(text).mid(last, m.capturedStart() - last);
    QString found = m.captured();
    const qsizetype cut = found.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (cut >= 0) found.truncate(cut);
    // user:password@host
    const qsizetype schemeEnd = found.indexOf(QStringLiteral("://")) + 3;
    const qsizetype slash = found.indexOf(u'/', schemeEnd);
    const qsizetype at = found.lastIndexOf(u'@', slash < 0 ? -1 : slash);
    if (at >= schemeEnd) found.remove(schemeEnd, at + 1 - schemeEnd);
    out += found;
    last = m.capturedEnd();
  }
  out += QStringView(text).mid(last);
  return out;
}

}  // namespace lk
