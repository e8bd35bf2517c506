#include "platform/log/log_redaction.h"

#include <QRegularExpression>

namespace lk {

QString urlForLog(const QUrl& url) {
  return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

QString redactUrlQueries(const QString& text) {
  // scheme://authority/path, then a query or fragment up to the next blank or quote.
  static const QRegularExpression address(QStringLiteral(R"(([A-Za-z][A-Za-z0-9+.-]*:[^\s?#"']*)[?#][^\s"']*)"));
  QString out = text;
  out.replace(address, QStringLiteral("\\1"));
  return out;
}

}  // namespace lk
