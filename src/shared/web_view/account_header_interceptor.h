#pragma once
// Which account headers a web page's first load gets, and nothing else gets:
// each grant is used by the first main-frame request for its address, then
// dropped (the web engine's request interceptor asks take() for every
// request; see web_engine_bridge.h). Grants are made, and headers handed
// out, only for addresses WindowsWebView::acceptsAccountHeaders accepts. A
// view that goes before its first request withdraws its own grant (by id),
// so no later page for the same address inherits it.
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include <optional>

namespace lk {

class AccountHeaderInterceptor : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Returns the grant's id, for withdraw(); 0 (nothing granted) for an address
  // the account headers may not go to.
  quint64 grant(const QUrl& url, const QVariantMap& headers);
  // Drops the grant when it was not used yet; nothing otherwise.
  void withdraw(quint64 grantId);
  // The headers a request gets: a grant for its address, taken by the first
  // main-frame request; nothing for any other request.
  std::optional<QVariantMap> take(const QUrl& requestUrl, bool mainFrame);
  bool hasGrantFor(const QUrl& url);

  // The form both sides are compared in ("https://h" and "https://h/" alike).
  static QString key(const QUrl& url);

 private:
  struct Grant {
    quint64 id = 0;
    QVariantMap headers;
  };
  QMutex mutex_;
  QHash<QString, QList<Grant>> grants_;
};

}  // namespace lk
