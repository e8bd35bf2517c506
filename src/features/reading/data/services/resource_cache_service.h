#pragma once
// Keeps the images and narration audio of opened books as files on disk, so
// pages show and play from local copies.
//
// Files: <cache>/reading_cache/<image|audio>/<bookId>/<hash>_<bookId><ext>,
// where hash is urlHash() of the whole URL and ext comes from the URL's last
// path segment (1 to 8 ASCII letters or digits after the last dot, else
// ".bin"), so a name never leaves its folder. Which file serves which URL is
// recorded in the "default" database of the cache folder (table
// CachedResource, one row per remote URL). Nothing removes files or rows. A
// changed index can name any file on the machine: a row's file is used only
// where it lies inside <cache>/reading_cache, and a refused row counts as not
// cached (downloaded again and rewritten).
//
// Only http(s) addresses are downloaded, through the resource client (no
// account headers); a download lands under a temporary name and is renamed
// when complete, and the row is written after that, so a broken download is
// never taken for a cached file. Any failure on one resource (transport, file
// system, database) leaves that resource remote and the others unaffected.
//
// The service holds no state; every instance shares the database.
#include "features/reading/domain/entities/book_detail.h"
#include "platform/http/http_client.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace lk {

class ResourceCacheService {
 public:
  // (done, total), called in completion order.
  using ProgressCallback = std::function<void(int done, int total)>;
  static constexpr int kMaxConcurrentDownloads = 3;

  // `downloader` defaults to DioClient::resourceDio(); it must outlive the downloads.
  explicit ResourceCacheService(HttpClient* downloader = nullptr) : downloader_(downloader) {}

  // Downloads every http(s) resource of the book that has no local copy yet,
  // three at a time in list order (cover, book audio, then per page its image,
  // its audio and its chapters' audio; each URL once). With nothing to fetch
  // it reports (0, 0) once. Completes when every download has ended; a failed
  // resource still counts as done and stays remote. Never throws.
  QCoro::Task<void> cacheBookResources(BookDetail detail, qint64 bookId, ProgressCallback onProgress);

  // A copy of `detail` whose cacheable URLs point to local files where a
  // cached copy exists, in their canonical form inside the reading cache; the
  // rest, and the video address, stay as they are.
  BookDetail replaceResourceUrlsWithLocal(const BookDetail& detail) const;

  // 30-bit one-at-a-time hash of the UTF-16 units of `url`; never 0.
  static quint32 urlHash(const QString& url);
  // ".<ext>" from the text after the last dot of `segment` when it is 1 to 8
  // ASCII letters or digits (case kept), else ".bin".
  static QString extractExtension(const QString& segment);
  // <cache>/reading_cache.
  static QString folder();

 private:
  HttpClient* downloader_;
};

}  // namespace lk
