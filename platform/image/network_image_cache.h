#pragma once
// The one path every network picture of the app takes: the process-wide
// decoded-image cache (DecodedImageCache, sized at start-up), then a disk
// cache of the downloaded bytes in <cache>/images (PictureFolderBound keeps it
// within a byte bound, least recently used out first), then a download. Bytes are
// decoded off the UI thread at the size the view asks for. Concurrent loads of
// one address share one download, and a picture once downloaded is never
// downloaded again while its file is kept.
//
// Runs on the UI thread; NetworkImageProvider reaches it from Qt Quick's
// image threads.
#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QSize>
#include <QString>
#include <QObject>
#include <QUrl>

#include "platform/image/picture_folder_bound.h"

#include <exception>
#include <functional>
#include <map>
#include <memory>

namespace lk {

class PendingDownload;

class NetworkImageCache {
 public:
  // Downloads an http(s) address into `path`, taking at most `maxBytes`
  // (announced or received) and leaving nothing at `path` when it fails;
  // throws on failure.
  using Fetcher = std::function<QCoro::Task<void>(QUrl url, QString path, qint64 maxBytes)>;

  static NetworkImageCache& instance();

  // How pictures are downloaded (the app passes its resource download
  // client); without one a plain GET without credentials is made. Either way
  // a picture goes to disk as it arrives, and one larger than
  // kMaxPictureBytes (download_limits.h) is refused.
  void setFetcher(Fetcher fetcher) { fetcher_ = std::move(fetcher); }
  // The folder of downloaded pictures; default <app cache>/images.
  void setDiskFolder(QString folder) { diskFolder_ = std::move(folder); }
  QString diskFolder() const;
  // The most the folder of downloaded pictures holds (PictureFolderBound::kDefaultBoundBytes).
  void setDiskBoundBytes(qint64 bytes);
  // The bytes of downloaded pictures the folder holds as the cache counts them.
  qint64 diskSizeBytes();

  // Only http and https addresses with a host are loaded.
  static bool isLoadable(const QUrl& url);
  // Drops every decoded size of `url` from the decoded-image cache (the disk copy stays).
  static void evictDecoded(const QUrl& url);
  // The decoded picture at `requested` (a zero side keeps the aspect ratio;
  // an empty size decodes at full size). Throws when it cannot be had.
  QCoro::Task<QImage> load(QUrl url, QSize requested);

  // The file a picture's bytes are kept in (a hash of the address).
  QString diskPath(const QUrl& url) const;
  // Downloads started since the process began (tests, bench).
  int downloadCount() const { return downloads_; }

 private:
  NetworkImageCache() = default;
  QCoro::Task<QByteArray> bytesFor(QUrl url);
  // The folder's bound, pointed at the current folder.
  PictureFolderBound& folderBound();
  QCoro::Task<> runDownload(QUrl url, QString key, QString path, std::shared_ptr<PendingDownload> running);

  Fetcher fetcher_;
  QString diskFolder_;
  PictureFolderBound bound_;
  int downloads_ = 0;
  // Downloads in flight, shared by concurrent loads of one address.
  std::map<QString, std::shared_ptr<PendingDownload>> pending_;
};

}  // namespace lk

namespace lk {

// A download in flight that several loads wait for.
class PendingDownload : public QObject {
  Q_OBJECT

 public:
  QByteArray bytes;
  std::exception_ptr error;
  bool done = false;

 Q_SIGNALS:
  void finished();
};

}  // namespace lk
