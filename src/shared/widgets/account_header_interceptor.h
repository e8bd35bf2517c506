#pragma once
// Adds the account headers to a web page's first load and to nothing else:
// each grant is used by the first main-frame request for its address, then
// dropped. Grants are made only for https addresses of the API's origin.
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

  void grant(const QUrl& url, const QVariantMap& headers);
  void withdraw(const QUrl& url);
  // The headers a request gets: a grant for its address, taken by the first
  // main-frame request; nothing for any other request.
  std::optional<QVariantMap> take(const QUrl& requestUrl, bool mainFrame);
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

  // The form both sides are compared in ("https://h" and "https://h/" alike).
  static QString key(const QUrl& url);

 private:
  QMutex mutex_;
  QHash<QString, QList<QVariantMap>> grants_;
};

}  // namespace lk
