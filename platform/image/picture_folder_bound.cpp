#include "platform/image/picture_folder_bound.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace lk {

bool PictureFolderBound::isCacheFileName(const QString& name) {
  if (name.size() != 64) return false;
  return std::all_of(name.begin(), name.end(), [](QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
  });
}

void PictureFolderBound::setFolder(QString folder) {
  if (folder == folder_) return;
  folder_ = std::move(folder);
  scanned_ = false;
  bytes_ = 0;
  order_.clear();
  entries_.clear();
}

void PictureFolderBound::setBoundBytes(qint64 bytes) {
  bound_ = std::max<qint64>(0, bytes);
  if (scanned_) trim(QString());
}

qint64 PictureFolderBound::sizeBytes() {
  scan();
  return bytes_;
}

void PictureFolderBound::scan() {
  if (scanned_) return;
  scanned_ = true;
  const QFileInfoList files =
      QDir(folder_).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Time | QDir::Reversed);
  // Oldest modification first: the order the last run left.
  for (const QFileInfo& file : files) {
    const QString name = file.fileName();
    if (!isCacheFileName(name)) continue;
    order_.push_back(name);
    entries_[name] = Entry{file.size(), false, std::prev(order_.end())};
    bytes_ += file.size();
  }
}

void PictureFolderBound::touch(const QString& name, Entry& entry) {
  if (entry.touched) return;
  entry.touched = true;
  QFile file(folder_ + QLatin1Char('/') + name);
  if (file.open(QIODevice::ReadOnly))
    file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}

void PictureFolderBound::used(const QString& name) {
  scan();
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    // Kept before the folder was read, or by another run since: count it.
    const QFileInfo file(folder_ + QLatin1Char('/') + name);
    if (!isCacheFileName(name) || !file.isFile()) return;
    order_.push_back(name);
    it = entries_.emplace(name, Entry{file.size(), false, std::prev(order_.end())}).first;
    bytes_ += file.size();
  } else {
    order_.splice(order_.end(), order_, it->second.order);
  }
  touch(name, it->second);
}

void PictureFolderBound::added(const QString& name) {
  scan();
  if (auto it = entries_.find(name); it != entries_.end()) forget(it);
  const QFileInfo file(folder_ + QLatin1Char('/') + name);
  if (isCacheFileName(name) && file.isFile()) {
    order_.push_back(name);
    // Just written: its modification time is now.
    entries_.emplace(name, Entry{file.size(), true, std::prev(order_.end())});
    bytes_ += file.size();
  }
  trim(name);
}

void PictureFolderBound::removed(const QString& name) {
  if (auto it = entries_.find(name); it != entries_.end()) forget(it);
}

void PictureFolderBound::forget(std::unordered_map<QString, Entry>::iterator it) {
  bytes_ -= it->second.bytes;
  order_.erase(it->second.order);
  entries_.erase(it);
}

void PictureFolderBound::trim(const QString& keep) {
  auto next = order_.begin();
  while (bytes_ > bound_ && next != order_.end()) {
    const QString name = *next;
    ++next;
    if (name == keep) continue;
    const QString path = folder_ + QLatin1Char('/') + name;
    // A file that cannot be removed stays counted and is tried again next time.
    if (!QFile::remove(path) && QFileInfo::exists(path)) continue;
    forget(entries_.find(name));
  }
}

}  // namespace lk
