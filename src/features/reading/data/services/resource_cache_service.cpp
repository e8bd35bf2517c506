#include "features/reading/data/services/resource_cache_service.h"

#include "core/network/dio_client.h"
#include "platform/database/database.h"
#include "platform/http/download_limits.h"
#include "platform/log/log_redaction.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/async_semaphore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <QUrl>

#include <memory>
#include <vector>

Q_LOGGING_CATEGORY(lcResourceCache, "lk.reading.cache")

namespace lk {

namespace resource_cache {

const DatabaseSchema& schema() {
  static const DatabaseSchema kSchema{
      QStringLiteral("default"),
      DatabaseFolder::Cache,
      {[](WriteTransaction& tx) {
        tx.execute(
            "CREATE TABLE CachedResource("
            " id INTEGER PRIMARY KEY AUTOINCREMENT,"
            " bookId INTEGER NOT NULL,"
            " localPath TEXT NOT NULL,"
            " remoteUrl TEXT NOT NULL UNIQUE,"
            " resourceType TEXT NOT NULL,"
            " updatedAt INTEGER NOT NULL)");
      }}};
  return kSchema;
}

struct Item {
  QString url;
  QString resourceType;
};

// Addresses the cache takes: present, starting with "http" and a real
// http(s) address with a host.
bool isDownloadable(const std::optional<QString>& url) {
  if (!url || url->isEmpty() || !url->startsWith(QLatin1String("http"))) return false;
  const QUrl parsed(*url, QUrl::StrictMode);
  const QString scheme = parsed.scheme();
  return parsed.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !parsed.host().isEmpty();
}

std::vector<Item> extractResourceUrls(const BookDetail& detail) {
  std::vector<Item> items;
  const auto add = [&items](const std::optional<QString>& url, const char* type) {
    if (!isDownloadable(url)) return;
    for (Item& item : items) {
      if (item.url == *url) {
        item.resourceType = QString::fromLatin1(type);  // the latest kind wins; the first place stays
        return;
      }
    }
    items.push_back({*url, QString::fromLatin1(type)});
  };
  add(detail.book.cover, "image");
  add(detail.book.audioUrl, "audio");
  for (const PageInfo& page : detail.pages) {
    add(page.imageUrl, "image");
    add(page.audioUrl, "audio");
    for (const ChapterDetail& chapter : page.chapterDetails) add(chapter.audioUrl, "audio");
  }
  return items;
}

// What the downloads of one book share: the database and the folders already made
// (each once per book rather than once per file).
struct CachingRun {
  int done = 0;
  int total = 0;
  ResourceCacheService::ProgressCallback callback;
  std::shared_ptr<Database> db;  // null when it did not open: each resource tries again
  QSet<QString> madeFolders;
};

QString buildSaveFile(CachingRun& run, qint64 bookId, const QString& url, const QString& resourceType) {
  const QString folder =
      QDir(ResourceCacheService::folder()).filePath(QStringLiteral("%1/%2").arg(resourceType).arg(bookId));
  if (!run.madeFolders.contains(folder)) {
    if (!AppFolders::makeOwnerOnlyFolder(folder)) throw DatabaseError(QStringLiteral("cannot create the folder %1").arg(folder));
    run.madeFolders.insert(folder);
  }
  const QUrl parsed(url);
  const QString path = parsed.path(QUrl::FullyDecoded);
  const QString lastSegment = path.section(QLatin1Char('/'), -1);
  const QString extension = lastSegment.isEmpty() ? QStringLiteral(".bin")
                                                  : ResourceCacheService::extractExtension(lastSegment);
  const QString name = QStringLiteral("%1_%2%3").arg(ResourceCacheService::urlHash(url)).arg(bookId).arg(extension);
  return QDir::toNativeSeparators(QDir(folder).filePath(name));
}

std::optional<QString> cachedPath(Database& db, const QString& url) {
  const auto row = db.selectOne("SELECT localPath FROM CachedResource WHERE remoteUrl = ?", {url});
  if (!row) return std::nullopt;
  const QString stored = (*row)["localPath"].optText("localPath").value_or(QString());
  if (stored.isEmpty()) return std::nullopt;
  const std::optional<QString> path = AppFolders::resolveStoredPath(ResourceCacheService::folder(), stored);
  if (!path) {
    qCWarning(lcResourceCache) << "a cached file outside the reading cache is ignored";
    return std::nullopt;
  }
  if (!QFileInfo(*path).isFile()) return std::nullopt;
  return path;
}

void recordDownload(Database& db, qint64 bookId, const QString& url, const QString& resourceType,
                    const QString& localPath) {
  const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1000;
  db.write([&](WriteTransaction& tx) {
    const auto existing = tx.selectOne("SELECT id FROM CachedResource WHERE remoteUrl = ?", {url});
    if (existing) {
      tx.execute("UPDATE CachedResource SET bookId = ?, localPath = ?, resourceType = ?, updatedAt = ? WHERE id = ?",
                 {bookId, localPath, resourceType, now, (*existing)["id"].integer("id")});
    } else {
      tx.execute(
          "INSERT INTO CachedResource(bookId, localPath, remoteUrl, resourceType, updatedAt) VALUES(?, ?, ?, ?, ?)",
          {bookId, localPath, url, resourceType, now});
    }
  });
}

// One resource: nothing to do when a cached copy exists; otherwise download
// and record it. Every failure is logged and leaves the resource remote.
QCoro::Task<void> cacheOne(HttpClient* downloader, qint64 bookId, Item item, std::shared_ptr<CachingRun> run) {
  QString target;
  try {
    if (!run->db) run->db = Database::open(schema());
    const std::shared_ptr<Database> db = run->db;
    if (cachedPath(*db, item.url)) co_return;
    target = buildSaveFile(*run, bookId, item.url, item.resourceType);
    // Named first: g++ 12 may destroy temporaries of a co_await expression twice.
    const ProgressCallback noProgress;
    const std::optional<CancelToken> noCancel;
    RequestOptions plainRequest;
    plainRequest.maxBodyBytes = kMaxBookResourceBytes;
    // A copy that can be fetched again: no sync to disk per file (it held the event loop
    // for most of a book's caching time); the rename after the whole body still applies.
    plainRequest.extra.insert(QStringLiteral("cacheFile"), true);
    auto download = downloader->download(item.url, target, noProgress, noCancel, plainRequest);
    co_await download;
    recordDownload(*db, bookId, item.url, item.resourceType, target);
  } catch (const std::exception& e) {
    if (!target.isEmpty()) QFile::remove(target);
    qCWarning(lcResourceCache).noquote() << "not cached:" << urlForLog(QUrl(item.url))
                                         << redactUrlQueries(QString::fromUtf8(e.what()));
  }
}

QCoro::Task<void> runItem(AsyncSemaphore* semaphore, HttpClient* downloader, qint64 bookId, Item item,
                          std::shared_ptr<CachingRun> progress) {
  const auto permit = co_await semaphore->acquire();
  auto work = cacheOne(downloader, bookId, std::move(item), progress);
  co_await work;
  ++progress->done;
  if (progress->callback) progress->callback(progress->done, progress->total);
}

}  // namespace resource_cache

quint32 ResourceCacheService::urlHash(const QString& url) {
  quint32 h = 0;
  for (const QChar c : url) {
    h += c.unicode();
    h += h << 10;
    h ^= h >> 6;
  }
  h += h << 3;
  h ^= h >> 11;
  h += h << 15;
  h &= 0x3FFFFFFFu;
  return h == 0 ? 1 : h;
}

QString ResourceCacheService::extractExtension(const QString& segment) {
  const qsizetype dot = segment.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return QStringLiteral(".bin");
  const QStringView extension = QStringView(segment).mid(dot + 1);
  if (extension.isEmpty() || extension.size() > 8) return QStringLiteral(".bin");
  for (const QChar c : extension) {
    const char16_t u = c.unicode();
    const bool alnum = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
    if (!alnum) return QStringLiteral(".bin");
  }
  return QLatin1Char('.') + extension.toString();
}

QString ResourceCacheService::folder() { return QDir(AppFolders::cacheDir()).filePath(QStringLiteral("reading_cache")); }

QCoro::Task<void> ResourceCacheService::cacheBookResources(BookDetail detail, qint64 bookId,
                                                           ProgressCallback onProgress) {
  auto progress = std::make_shared<resource_cache::CachingRun>();
  progress->callback = std::move(onProgress);
  std::vector<resource_cache::Item> items = resource_cache::extractResourceUrls(detail);
  progress->total = static_cast<int>(items.size());
  if (items.empty()) {
    if (progress->callback) progress->callback(0, 0);
    co_return;
  }
  HttpClient* downloader = downloader_ ? downloader_ : &DioClient::resourceDio();
  auto semaphore = std::make_shared<AsyncSemaphore>(kMaxConcurrentDownloads);
  std::vector<QCoro::Task<void>> tasks;
  tasks.reserve(items.size());
  for (auto& item : items)
    tasks.push_back(resource_cache::runItem(semaphore.get(), downloader, bookId, std::move(item), progress));
  for (auto& task : tasks) co_await task;
}

BookDetail ResourceCacheService::replaceResourceUrlsWithLocal(const BookDetail& detail) const {
  std::shared_ptr<Database> db;
  try {
    db = Database::open(resource_cache::schema());
  } catch (const std::exception& e) {
    qCWarning(lcResourceCache).noquote() << "cache unavailable; the book stays remote:" << e.what();
    return detail;
  }
  const auto local = [&db](std::optional<QString>& field) {
    if (!field || field->isEmpty() || !field->startsWith(QLatin1String("http"))) return;
    try {
      if (auto path = resource_cache::cachedPath(*db, *field)) field = *path;
    } catch (const std::exception& e) {
      qCWarning(lcResourceCache).noquote() << "cache lookup failed:" << e.what();
    }
  };
  BookDetail out = detail;
  local(out.book.audioUrl);
  local(out.book.cover);
  for (PageInfo& page : out.pages) {
    std::optional<QString> image = page.imageUrl;
    local(image);
    page.imageUrl = *image;
    local(page.audioUrl);
    for (ChapterDetail& chapter : page.chapterDetails) local(chapter.audioUrl);
  }
  return out;
}

}  // namespace lk
