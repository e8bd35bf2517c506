#pragma once
// Adds the account headers to a web page's first load and to nothing else:
// each grant is used by the first main-frame request for its address, then
// dropped. Grants are made only for https addresses of the API's origin. A
// view that goes before its first request withdraws its own grant (by id),
// so no later page for the same address inherits it.
#include <QHash>
#include <QMutex>
#include <QUrl>
#include <QVariantMap>
#include <QWebEngineUrlRequestInterceptor>

#include <optional>

namespace lk {

class AccountHeaderInterceptor : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT

 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  // Returns the grant's id, for withdraw().
  quint64 grant(const QUrl& url, const QVariantMap& headers);
  // Drops the grant when it was not used yet; nothing otherwise.
  void withdraw(quint64 grantId);
  // The headers a request gets: a grant for its address, taken by the first
  // main-frame request; nothing for any other request.
  std::optional<QVariantMap> take(const QUrl& requestUrl, bool mainFrame);
  bool hasGrantFor(const QUrl& url);
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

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
