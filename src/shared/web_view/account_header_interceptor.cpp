#include "shared/web_view/account_header_interceptor.h"

#include "shared/web_view/windows_web_view.h"

#include <QMutexLocker>

#include <atomic>

namespace lk {

QString AccountHeaderInterceptor::key(const QUrl& url) {
  QUrl normal = url.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments);
  if (normal.path().isEmpty()) normal.setPath(QStringLiteral("/"));
  return normal.toString(QUrl::FullyEncoded);
}

quint64 AccountHeaderInterceptor::grant(const QUrl& url, const QVariantMap& headers) {
  if (!WindowsWebView::acceptsAccountHeaders(url)) return 0;
  // Unique across interceptors: a view may withdraw from every profile's.
  static std::atomic<quint64> nextGrantId{1};
  QMutexLocker lock(&mutex_);
  const quint64 id = nextGrantId++;
  grants_[key(url)].append(Grant{id, headers});
  return id;
}

void AccountHeaderInterceptor::withdraw(quint64 grantId) {
  QMutexLocker lock(&mutex_);
  for (auto it = grants_.begin(); it != grants_.end(); ++it) {
    if (it->removeIf([grantId](const Grant& g) { return g.id == grantId; }) == 0) continue;
    if (it->isEmpty()) grants_.erase(it);
    return;
  }
}

std::optional<QVariantMap> AccountHeaderInterceptor::take(const QUrl& requestUrl, bool mainFrame) {
  // The request's own address, checked too: the last point before the headers leave.
  if (!mainFrame || !WindowsWebView::acceptsAccountHeaders(requestUrl)) return std::nullopt;
  QMutexLocker lock(&mutex_);
  auto found = grants_.find(key(requestUrl));
  if (found == grants_.end()) return std::nullopt;
  QVariantMap headers = found->takeFirst().headers;
  if (found->isEmpty()) grants_.erase(found);
  return headers;
}

bool AccountHeaderInterceptor::hasGrantFor(const QUrl& url) {
  QMutexLocker lock(&mutex_);
  return grants_.contains(key(url));
}

}  // namespace lk
