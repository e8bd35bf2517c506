#include "platform/image/network_image_provider.h"

#include "platform/image/network_image_cache.h"

#include <QCoreApplication>
#include <QMutex>
#include <QQuickTextureFactory>

namespace lk {

namespace {

// Finished exactly once, from the UI thread; Qt Quick keeps it until then.
class NetworkImageResponse : public QQuickImageResponse {
 public:
  QQuickTextureFactory* textureFactory() const override {
    QMutexLocker lock(&mutex_);
    return QQuickTextureFactory::textureFactoryForImage(image_);
  }
  QString errorString() const override {
    QMutexLocker lock(&mutex_);
    return error_;
  }
  void finish(QImage image, QString error) {
    {
      QMutexLocker lock(&mutex_);
      image_ = std::move(image);
      error_ = std::move(error);
    }
    Q_EMIT finished();
  }

 private:
  mutable QMutex mutex_;
  QImage image_;
  QString error_;
};

QCoro::Task<> loadNetworkImageInto(NetworkImageResponse* response, QUrl url, QSize requested) {
  try {
    QImage image = co_await NetworkImageCache::instance().load(url, requested);
    response->finish(std::move(image), QString());
  } catch (const std::exception& error) {
    response->finish(QImage(), QString::fromUtf8(error.what()));
  } catch (...) {
    response->finish(QImage(), QStringLiteral("picture could not be loaded"));
  }
}

}  // namespace

QString NetworkImageProvider::sourceFor(const QString& url) {
  return QStringLiteral("image://%1/%2").arg(QLatin1String(kId), QString::fromLatin1(QUrl::toPercentEncoding(url)));
}

QQuickImageResponse* NetworkImageProvider::requestImageResponse(const QString& id, const QSize& requestedSize) {
  auto* response = new NetworkImageResponse;
  const QUrl url(QUrl::fromPercentEncoding(id.toLatin1()));
  const QSize requested = requestedSize;
  // Asked from Qt Quick's loader thread; the cache lives on the UI thread.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [response, url, requested] { loadNetworkImageInto(response, url, requested); },
      Qt::QueuedConnection);
  return response;
}

}  // namespace lk
