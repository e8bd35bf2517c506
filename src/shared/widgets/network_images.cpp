#include "shared/widgets/network_images.h"

#include "core/network/dio_client.h"
#include "platform/http/http_client.h"
#include "platform/image/network_image_cache.h"
#include "platform/image/network_image_provider.h"

#include <QQmlEngine>

namespace lk {

namespace {

QCoro::Task<void> downloadNetworkImage(QUrl url, QString path, qint64 maxBytes) {
  const ProgressCallback noProgress;
  const std::optional<CancelToken> noCancel;
  RequestOptions options;
  options.maxBodyBytes = maxBytes;
  // A copy that can be fetched again: no sync to disk per picture (each one
  // held the UI thread while the home's covers arrived); the rename after the
  // whole body still applies. A file a crash left empty is fetched again; one
  // left unreadable is removed at its first load.
  options.extra.insert(QStringLiteral("cacheFile"), true);
  co_await DioClient::resourceDio().download(url.toString(QUrl::FullyEncoded), path, noProgress, noCancel, options);
}

}  // namespace

void NetworkImages::install(QQmlEngine& engine) {
  if (engine.imageProvider(QLatin1String(NetworkImageProvider::kId)) == nullptr)
    engine.addImageProvider(QLatin1String(NetworkImageProvider::kId), new NetworkImageProvider);
  NetworkImageCache::instance().setFetcher(&downloadNetworkImage);
}

bool NetworkImages::isLoadable(const QString& url) { return NetworkImageCache::isLoadable(QUrl(url)); }

QString NetworkImages::sourceFor(const QString& url) const {
  const QQmlEngine* engine = qmlEngine(this);
  if (engine && engine->imageProvider(QLatin1String(NetworkImageProvider::kId)))
    return NetworkImageProvider::sourceFor(url);
  return url;
}

}  // namespace lk
