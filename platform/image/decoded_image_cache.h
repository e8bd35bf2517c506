#pragma once
// The process-wide cache of decoded images: bounded by total bytes and by
// number of entries, least recently used first out. The start-up sizes it
// from the memory tier; memory pressure empties it.
#include <QImage>
#include <QString>

#include <cstdint>
#include <list>
#include <optional>
#include <unordered_map>

namespace lk {

class DecodedImageCache {
 public:
  static DecodedImageCache& instance();

  void setMaximumSizeBytes(std::int64_t bytes);
  void setMaximumCount(int count);
  std::int64_t maximumSizeBytes() const { return maximumSizeBytes_; }
  int maximumCount() const { return maximumCount_; }

  // An image larger than the whole byte limit is not kept.
  void insert(const QString& key, const QImage& image);
  std::optional<QImage> find(const QString& key);  // marks the entry as recently used
  void remove(const QString& key);
  // Every entry whose key starts with `prefix` (all decoded sizes of one address).
  void removeWithPrefix(const QString& prefix);
  void clear();

  int count() const { return static_cast<int>(entries_.size()); }
  std::int64_t sizeBytes() const { return sizeBytes_; }

 private:
  struct Entry {
    QString key;
    QImage image;
    std::int64_t bytes = 0;
  };
  void trim();

  std::int64_t maximumSizeBytes_ = 100LL * 1024 * 1024;
  int maximumCount_ = 1000;
  std::int64_t sizeBytes_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<QString, std::list<Entry>::iterator> index_;
};

}  // namespace lk
