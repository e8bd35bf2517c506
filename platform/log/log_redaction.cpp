#include "platform/log/log_redaction.h"

#include <QRegularExpression>

namespace lk {

QString urlForLog(const QUrl& url) {
  return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

QString redactUrlQueries(const QString& text) {
  // An address runs from its scheme to the next blank, quote or angle bracket.
  static const QRegularExpression address(QStringLiteral(R"([A-Za-z][A-Za-z0-9+.-]*:[^\s"'<>]*)"));
  static const QRegularExpression queryStart(QStringLiteral("[?#]"));
  QString out;
  qsizetype last = 0;
  auto it = address.globalMatch(text);
  while (it.hasNext()) {
    const auto m = it.next();
    out += QStringView(text).mid(last, m.capturedStart() - last);
    QString found = m.captured();
    const qsizetype cut = found.indexOf(queryStart);
    if (cut >= 0) found.truncate(cut);
    // "scheme://user:password@host/...": the user information goes too.
    const qsizetype authority = found.indexOf(QStringLiteral("://"));
    if (authority >= 0) {
      const qsizetype start = authority + 3;
      const qsizetype slash = found.indexOf(u'/', start);
      const qsizetype at = found.lastIndexOf(u'@', slash < 0 ? -1 : slash);
      if (at >= start) found.remove(start, at + 1 - start);
    }
    out += found;
    last = m.capturedEnd();
  }
  out += QStringView(text).mid(last);
  return out;
}

}  // namespace lk
