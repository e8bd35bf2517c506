#include "platform/image/network_image_cache.h"

#include "platform/http/download_limits.h"
#include "platform/http/http_client.h"
#include "platform/image/decoded_image_cache.h"
#include "platform/storage/app_folders.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QCoroSignal>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPromise>
#include <QThreadPool>

#include <cmath>
#include <optional>
#include <stdexcept>

namespace lk {

namespace {

QImage decodeNetworkImageBytes(const QByteArray& bytes, QSize requested) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  const QSize full = reader.size();
  if (full.isValid() && (requested.width() > 0 || requested.height() > 0)) {
    // Fill the requested box (covers are cropped), never enlarge.
    double factor = 0;
    if (requested.width() > 0) factor = double(requested.width()) / full.width();
    if (requested.height() > 0) factor = std::max(factor, double(requested.height()) / full.height());
    if (factor > 0 && factor < 1)
      reader.setScaledSize(QSize(std::max(1, int(std::lround(full.width() * factor))),
                                 std::max(1, int(std::lround(full.height() * factor)))));
  }
  return reader.read();
}

// Decodes on a pool thread; the UI thread awaits the future.
QCoro::Task<QImage> decodeNetworkImageOffThread(QByteArray bytes, QSize requested) {
  auto promise = std::make_shared<QPromise<QImage>>();
  QFuture<QImage> future = promise->future();
  promise->start();
  QThreadPool::globalInstance()->start([promise, bytes, requested] {
    promise->addResult(decodeNetworkImageBytes(bytes, requested));
    promise->finish();
  });
  QImage image = co_await future;
  co_return image;
}

QCoro::Task<void> plainNetworkImageDownload(QUrl url, QString path, qint64 maxBytes) {
  static HttpClient* client = [] {
    BaseOptions options;
    options.connectTimeout = std::chrono::seconds(60);
    options.receiveTimeout = std::chrono::seconds(60);
    options.responseType = ResponseType::Bytes;
    options.redirectPolicy = RedirectPolicy::NoDowngrade;
    return new HttpClient(options);
  }();
  const ProgressCallback noProgress;
  const std::optional<CancelToken> noCancel;
  RequestOptions request;
  request.maxBodyBytes = maxBytes;
  // A copy that can be fetched again: not synced to disk (see the app's fetcher).
  request.extra.insert(QStringLiteral("cacheFile"), true);
  co_await client->download(url.toString(QUrl::FullyEncoded), path, noProgress, noCancel, request);
}

// The bytes of a downloaded picture; a file over the limit (kept by an
// earlier version, which had none) is removed instead of read.
std::optional<QByteArray> readPictureFile(const QString& path) {
  QFile file(path);
  if (file.size() > kMaxPictureBytes) {
    QFile::remove(path);
    return std::nullopt;
  }
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  if (bytes.isEmpty()) return std::nullopt;
  return bytes;
}

}  // namespace

NetworkImageCache& NetworkImageCache::instance() {
  static NetworkImageCache cache;
  return cache;
}

QString NetworkImageCache::diskFolder() const {
  return diskFolder_.isEmpty() ? AppFolders::cacheDir() + QStringLiteral("/images") : diskFolder_;
}

PictureFolderBound& NetworkImageCache::folderBound() {
  bound_.setFolder(diskFolder());
  return bound_;
}

void NetworkImageCache::setDiskBoundBytes(qint64 bytes) { folderBound().setBoundBytes(bytes); }

qint64 NetworkImageCache::diskSizeBytes() { return folderBound().sizeBytes(); }

bool NetworkImageCache::isLoadable(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

QString NetworkImageCache::diskPath(const QUrl& url) const {
  const QByteArray hash = QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha256).toHex();
  return diskFolder() + QLatin1Char('/') + QString::fromLatin1(hash);
}

QCoro::Task<QImage> NetworkImageCache::load(QUrl url, QSize requested) {
  if (!isLoadable(url)) throw std::invalid_argument("not a picture address");
  const QString key = url.toString(QUrl::FullyEncoded) + QStringLiteral("|%1x%2").arg(requested.width()).arg(requested.height());
  if (std::optional<QImage> cached = DecodedImageCache::instance().find(key)) {
    // Shown again: its file is recently used too.
    folderBound().used(QFileInfo(diskPath(url)).fileName());
    QImage image = *cached;
    co_return image;
  }
  const QByteArray bytes = co_await bytesFor(url);
  QImage image = co_await decodeNetworkImageOffThread(bytes, requested);
  if (image.isNull()) {
    // Bytes that are no picture are not kept for next time.
    const QString path = diskPath(url);
    QFile::remove(path);
    folderBound().removed(QFileInfo(path).fileName());
    throw std::runtime_error("not a picture");
  }
  DecodedImageCache::instance().insert(key, image);
  co_return image;
}

QCoro::Task<QByteArray> NetworkImageCache::bytesFor(QUrl url) {
  const QString path = diskPath(url);
  const QString name = QFileInfo(path).fileName();
  if (std::optional<QByteArray> kept = readPictureFile(path)) {
    folderBound().used(name);
    QByteArray bytes = std::move(*kept);
    co_return bytes;
  }
  folderBound().removed(name);
  const QString key = url.toString(QUrl::FullyEncoded);
  std::shared_ptr<PendingDownload> pending;
  if (auto it = pending_.find(key); it != pending_.end()) {
    pending = it->second;
  } else {
    pending = std::make_shared<PendingDownload>();
    pending_[key] = pending;
    ++downloads_;
    runDownload(url, key, path, pending);  // runs on; the loads wait for `pending`
  }
  if (!pending->done) co_await qCoro(pending.get(), &PendingDownload::finished);
  if (pending->error) std::rethrow_exception(pending->error);
  QByteArray bytes = pending->bytes;
  co_return bytes;
}

QCoro::Task<> NetworkImageCache::runDownload(QUrl url, QString key, QString path,
                                             std::shared_ptr<PendingDownload> running) {
  try {
    Fetcher fetch = fetcher_ ? fetcher_ : Fetcher(&plainNetworkImageDownload);
    AppFolders::makeOwnerOnlyFolder(QFileInfo(path).absolutePath());
    co_await fetch(url, path, kMaxPictureBytes);
    std::optional<QByteArray> bytes = readPictureFile(path);
    if (!bytes) throw std::runtime_error("the downloaded picture cannot be read");
    running->bytes = std::move(*bytes);
    // Counted, and older pictures go while the folder is past its bound.
    folderBound().added(QFileInfo(path).fileName());
  } catch (...) {
    running->error = std::current_exception();
  }
  running->done = true;
  auto it = pending_.find(key);
  if (it != pending_.end() && it->second == running) pending_.erase(it);
  Q_EMIT running->finished();
}

void NetworkImageCache::evictDecoded(const QUrl& url) {
  DecodedImageCache::instance().removeWithPrefix(url.toString(QUrl::FullyEncoded) + QLatin1Char('|'));
}

}  // namespace lk
