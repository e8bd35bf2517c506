// The app's own folders on disk.
//
// When TAVIKORA_DATA_DIR is set, every folder lives under it: support/,
// cache/ and tmp/. Otherwise the support folder is Qt's AppDataLocation, the
// cache folder CacheLocation, and the temporary folder "tmp" inside the cache
// folder (a private folder, unlike the shared system temporary folder, which
// other users can write into). Each folder is created on first use.
#pragma once

#include <QString>

namespace lk {

class AppFolders {
 public:
  static QString supportDir();
  static QString cacheDir();
  static QString tempDir();

  // True when `path` (absolute), after resolving "..", "." and symbolic links,
  // names one of the app's folders or something inside them. Paths that come
  // from outside are only accepted where this holds. A path that does not
  // exist yet is judged by its nearest existing ancestor; a ".." after that
  // ancestor is refused.
  static bool isInsideAppFolders(const QString& path);
};

}  // namespace lk
