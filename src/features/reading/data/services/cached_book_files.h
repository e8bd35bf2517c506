#pragma once
// The reading cache's index names its files by path, and a changed index can
// name any file on the machine: a local copy is taken only where its file
// lies inside <cache>/reading_cache.
#include "features/reading/domain/entities/book_detail.h"

#include <QString>

namespace lk {

QString readingCacheFolder();

// `local` (ResourceCacheService::replaceResourceUrlsWithLocal of `remote`)
// with each local path in the canonical form AppFolders::resolveStoredPath
// gives inside the reading cache, and the remote address of `remote` back
// wherever that path is refused.
BookDetail keepCachedFilesInsideCache(const BookDetail& remote, const BookDetail& local);

}  // namespace lk
