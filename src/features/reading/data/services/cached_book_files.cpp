#include "features/reading/data/services/cached_book_files.h"

#include "platform/storage/app_folders.h"

#include <QDir>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCachedBookFiles, "lk.reading.cache.paths")

namespace lk {

namespace {

void keepInsideCache(const QString& folder, const QString& remote, QString& local) {
  if (local == remote) return;  // not replaced: still the remote address
  if (const std::optional<QString> path = AppFolders::resolveStoredPath(folder, local)) {
    local = *path;
    return;
  }
  qCWarning(lcCachedBookFiles) << "a cached file outside the reading cache is ignored";
  local = remote;
}

void keepInsideCache(const QString& folder, const std::optional<QString>& remote, std::optional<QString>& local) {
  if (!remote || !local) return;
  keepInsideCache(folder, *remote, *local);
}

}  // namespace

QString readingCacheFolder() { return QDir(AppFolders::cacheDir()).filePath(QStringLiteral("reading_cache")); }

BookDetail keepCachedFilesInsideCache(const BookDetail& remote, const BookDetail& local) {
  const QString folder = readingCacheFolder();
  BookDetail out = local;
  keepInsideCache(folder, remote.book.cover, out.book.cover);
  keepInsideCache(folder, remote.book.audioUrl, out.book.audioUrl);
  for (std::size_t i = 0; i < out.pages.size() && i < remote.pages.size(); ++i) {
    PageInfo& page = out.pages[i];
    const PageInfo& from = remote.pages[i];
    keepInsideCache(folder, from.imageUrl, page.imageUrl);
    keepInsideCache(folder, from.audioUrl, page.audioUrl);
    for (std::size_t c = 0; c < page.chapterDetails.size() && c < from.chapterDetails.size(); ++c)
      keepInsideCache(folder, from.chapterDetails[c].audioUrl, page.chapterDetails[c].audioUrl);
  }
  return out;
}

}  // namespace lk
