#include "platform/image/decoded_image_cache.h"

#include <algorithm>

namespace lk {

DecodedImageCache& DecodedImageCache::instance() {
  static DecodedImageCache cache;
  return cache;
}

void DecodedImageCache::setMaximumSizeBytes(std::int64_t bytes) {
  maximumSizeBytes_ = std::max<std::int64_t>(0, bytes);
  trim();
}

void DecodedImageCache::setMaximumCount(int count) {
  maximumCount_ = std::max(0, count);
  trim();
}

void DecodedImageCache::insert(const QString& key, const QImage& image) {
  remove(key);
  const std::int64_t bytes = image.sizeInBytes();
  if (bytes > maximumSizeBytes_ || maximumCount_ == 0) return;
  entries_.push_front(Entry{key, image, bytes});
  index_[key] = entries_.begin();
  sizeBytes_ += bytes;
  trim();
}

std::optional<QImage> DecodedImageCache::find(const QString& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return std::nullopt;
  entries_.splice(entries_.begin(), entries_, it->second);
  return it->second->image;
}

void DecodedImageCache::remove(const QString& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return;
  sizeBytes_ -= it->second->bytes;
  entries_.erase(it->second);
  index_.erase(it);
}

void DecodedImageCache::removeWithPrefix(const QString& prefix) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->key.startsWith(prefix)) {
      sizeBytes_ -= it->bytes;
      index_.erase(it->key);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void DecodedImageCache::clear() {
  entries_.clear();
  index_.clear();
  sizeBytes_ = 0;
}

void DecodedImageCache::trim() {
  while (!entries_.empty() && (sizeBytes_ > maximumSizeBytes_ || count() > maximumCount_)) {
    const Entry& last = entries_.back();
    sizeBytes_ -= last.bytes;
    index_.erase(last.key);
    entries_.pop_back();
  }
}

}  // namespace lk
