#include "platform/http/request_options.h"

#include <QRegularExpression>

namespace lk {

bool defaultValidateStatus(int status) { return status >= 200 && status < 300; }

bool RequestOptions::isAbsolutePath() const {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
  return scheme.match(path).hasMatch();
}

QUrl RequestOptions::uri() const {
  QString address;
  if (isAbsolutePath()) {
    address = path;
  } else {
    if (baseUrl.isEmpty()) return {};
    QString base = baseUrl;
    // Query or fragment on the base address would end up in the middle of the path.
    const qsizetype cut = base.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (cut >= 0) base.truncate(cut);
    while (base.endsWith(u'/')) base.chop(1);
    QString tail = path;
    if (!tail.isEmpty() && !tail.startsWith(u'/') && !tail.startsWith(u'?')) tail.prepend(u'/');
    address = base + tail;
  }
  QUrl url(address, QUrl::TolerantMode);
  if (!url.isValid()) return {};
  if (!queryParameters.isEmpty()) {
    // Encoded by hand: QUrlQuery leaves '+' as it is, which servers read as a space.
    QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    for (const auto& [key, value] : queryParameters) {
      if (!query.isEmpty()) query += '&';
      query += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
  }
  return url;
}

QString RequestOptions::uriForLog() const {
  const QUrl url = uri();
  if (!url.isValid()) return path.section(u'?', 0, 0);
  return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

bool RequestOptions::extraFlag(const QString& key) const {
  const auto it = extra.constFind(key);
  return it != extra.constEnd() && it->typeId() == QMetaType::Bool && it->toBool();
}

}  // namespace lk
