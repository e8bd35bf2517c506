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
