// The app's own folders on disk.
//
// When TAVIKORA_DATA_DIR is set, every folder lives under it: support/,
// cache/ and tmp/. Otherwise the support folder is Qt's AppDataLocation, the
// cache folder CacheLocation, and the temporary folder "tmp" inside the cache
// folder (a private folder, unlike the shared system temporary folder, which
// other users can write into). Each folder is created on first use and is
// its owner's alone (0700).
#pragma once

#include <QString>

#include <optional>

namespace lk {

class AppFolders {
 public:
  static QString supportDir();
  static QString cacheDir();
  static QString tempDir();

  // The file-system questions asked about a path that came from outside.
  // Tests install their own to see which paths were touched.
  class PathProbe {
   public:
    virtual ~PathProbe() = default;
    // True when something (also a dangling symbolic link) is there.
    virtual bool exists(const QString& path) const;
    // Symbolic links, "." and ".." resolved; empty when it cannot be.
    virtual QString canonicalPath(const QString& path) const;
  };
  // nullptr restores the real file system.
  static void setPathProbe(const PathProbe* probe);

  // The canonical form of `path` (absolute) when, after resolving "..", "."
  // and symbolic links, it names one of the app's folders or something inside
  // them; else nothing. Paths that come from outside are only used in this
  // form. A path that does not exist yet is judged by its nearest existing
  // ancestor; a ".." after that ancestor is refused.
  //
  // Before any file-system question about the path, it is refused on its
  // text alone when it is a network or device form ("\\host\share",
  // "//host/share", "\\?\C:\x"), is not absolute, holds a NUL, or does not
  // lie under one of the folders as written: a refused path is never touched
  // (on Windows, touching a host form would reach the network).
  static std::optional<QString> resolveInsideAppFolders(const QString& path);
  static bool isInsideAppFolders(const QString& path) { return resolveInsideAppFolders(path).has_value(); }

  // The network and device forms above, on the text alone.
  static bool isHostForm(const QString& path);

  // A path read back from the app's own records (a database, a settings
  // file, a cache index), which a changed file can point anywhere: its
  // canonical form when, taken from `folder` if relative, it names something
  // inside `folder` once "..", "." and symbolic links are resolved; else
  // nothing. Refused on its text alone, like the paths above, when it is a
  // host form, holds a NUL or does not lie under `folder` as written. Read,
  // show and delete only the form returned.
  static std::optional<QString> resolveStoredPath(const QString& folder, const QString& stored);

  // Makes `folder` and its missing parents owner-only (0700): every level it
  // makes and, inside the app's folders, every level between the app folder
  // and it (left wider by earlier versions). Folders elsewhere that already
  // exist are left as they are. False when it cannot be made.
  static bool makeOwnerOnlyFolder(const QString& folder);
};

}  // namespace lk
