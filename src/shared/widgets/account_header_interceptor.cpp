#include "shared/widgets/account_header_interceptor.h"

#include <QMutexLocker>

namespace lk {

QString AccountHeaderInterceptor::key(const QUrl& url) {
  QUrl normal = url.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments);
  if (normal.path().isEmpty()) normal.setPath(QStringLiteral("/"));
  return normal.toString(QUrl::FullyEncoded);
}

void AccountHeaderInterceptor::grant(const QUrl& url, const QVariantMap& headers) {
  QMutexLocker lock(&mutex_);
  grants_[key(url)].append(headers);
}

void AccountHeaderInterceptor::withdraw(const QUrl& url) {
  QMutexLocker lock(&mutex_);
  auto found = grants_.find(key(url));
  if (found == grants_.end()) return;
  found->removeFirst();
  if (found->isEmpty()) grants_.erase(found);
}

std::optional<QVariantMap> AccountHeaderInterceptor::take(const QUrl& requestUrl, bool mainFrame) {
  if (!mainFrame) return std::nullopt;
  QMutexLocker lock(&mutex_);
  auto found = grants_.find(key(requestUrl));
  if (found == grants_.end()) return std::nullopt;
  QVariantMap headers = found->takeFirst();
  if (found->isEmpty()) grants_.erase(found);
  return headers;
}

void AccountHeaderInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const std::optional<QVariantMap> headers =
      take(info.requestUrl(), info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame);
  if (!headers) return;
  for (auto it = headers->cbegin(); it != headers->cend(); ++it)
    info.setHttpHeader(it.key().toUtf8(), it.value().toString().toUtf8());
}

}  // namespace lk
