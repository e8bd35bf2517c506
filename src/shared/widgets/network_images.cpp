#include "shared/widgets/network_images.h"

#include "core/network/dio_client.h"
#include "platform/http/http_client.h"
#include "platform/image/network_image_cache.h"
#include "platform/image/network_image_provider.h"

#include <QQmlEngine>

namespace lk {

namespace {

QCoro::Task<QByteArray> fetchNetworkImageBytes(QUrl url) {
  RequestOptions options;
  options.responseType = ResponseType::Bytes;
  const HttpResponse response = co_await DioClient::resourceDio().get(url.toString(QUrl::FullyEncoded), options);
  co_return response.bytes();
}

}  // namespace

void NetworkImages::install(QQmlEngine& engine) {
  if (engine.imageProvider(QLatin1String(NetworkImageProvider::kId)) == nullptr)
    engine.addImageProvider(QLatin1String(NetworkImageProvider::kId), new NetworkImageProvider);
  NetworkImageCache::instance().setFetcher(&fetchNetworkImageBytes);
}

bool NetworkImages::isLoadable(const QString& url) { return NetworkImageCache::isLoadable(QUrl(url)); }

QString NetworkImages::sourceFor(const QString& url) const {
  const QQmlEngine* engine = qmlEngine(this);
  if (engine && engine->imageProvider(QLatin1String(NetworkImageProvider::kId)))
    return NetworkImageProvider::sourceFor(url);
  return url;
}

}  // namespace lk
