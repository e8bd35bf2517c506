#pragma once
// Keeps the folder of downloaded pictures within a byte bound, least recently
// used out first. The order is the cache's own: every use is recorded here,
// and the first use of a file in a run sets its modification time, so the
// next run starts from the same order (access times are not relied on; many
// mounts do not keep them). Only files named like the cache's own (a SHA-256
// in hex) are counted or removed, so a download still being written (under
// another name until it is complete) is never touched; a file the caller
// names as in use is kept too.
//
// The folder is read once, at the first call that needs it. UI thread only.
#include <QString>
#include <QtGlobal>

#include <list>
#include <unordered_map>

namespace lk {

class PictureFolderBound {
 public:
  // 200 MiB: a few thousand covers and banners, far more than a session
  // shows, a small share of a phone's or desktop's free space.
  static constexpr qint64 kDefaultBoundBytes = 200LL * 1024 * 1024;

  void setFolder(QString folder);
  void setBoundBytes(qint64 bytes);
  qint64 boundBytes() const { return bound_; }

  // `name` (a file of the folder) was read or shown.
  void used(const QString& name);
  // `name` was written (or rewritten); trims the folder, keeping `name`.
  void added(const QString& name);
  // `name` was removed by the caller.
  void removed(const QString& name);

  // The bytes of the cache's files as last seen (reads the folder if not yet).
  qint64 sizeBytes();

  static bool isCacheFileName(const QString& name);

 private:
  struct Entry {
    qint64 bytes = 0;
    bool touched = false;  // modification time set in this run
    std::list<QString>::iterator order;
  };
  void scan();
  void touch(const QString& name, Entry& entry);
  void trim(const QString& keep);
  void forget(std::unordered_map<QString, Entry>::iterator it);

  QString folder_;
  qint64 bound_ = kDefaultBoundBytes;
  bool scanned_ = false;
  qint64 bytes_ = 0;
  std::list<QString> order_;  // least recently used first
  std::unordered_map<QString, Entry> entries_;
};

}  // namespace lk
