#include "core/utils/memory_helper.h"

namespace lk {

namespace {
std::optional<int>& cachedFigure() {
  static std::optional<int> figure;
  return figure;
}

int totalMemoryMB() {
  // Every desktop reports the same figure so that cache sizes and image
  // quality behave alike on every machine.
  if (!cachedFigure()) cachedFigure() = MemoryHelper::kDesktopTotalMemoryMB;
  return *cachedFigure();
}
}  // namespace

std::int64_t MemoryHelper::imageCacheSizeBytesFor(int totalMemoryMB) {
  if (totalMemoryMB <= 2048) return 30LL * 1024 * 1024;
  if (totalMemoryMB <= 4096) return 50LL * 1024 * 1024;
  return 100LL * 1024 * 1024;
}

int MemoryHelper::imageCacheCountFor(int totalMemoryMB) {
  if (totalMemoryMB <= 2048) return 30;
  if (totalMemoryMB <= 4096) return 80;
  return 200;
}

bool MemoryHelper::isLowMemoryFor(int totalMemoryMB) { return totalMemoryMB <= 2048; }

bool MemoryHelper::useOriginalReadingImagesFor(int totalMemoryMB) { return totalMemoryMB > 3072; }

std::optional<int> MemoryHelper::cachedTotalMemoryMB() { return cachedFigure(); }

QCoro::Task<int> MemoryHelper::getTotalMemoryMB() { co_return totalMemoryMB(); }

QCoro::Task<std::int64_t> MemoryHelper::getRecommendedImageCacheSizeBytes() {
  co_return imageCacheSizeBytesFor(totalMemoryMB());
}

QCoro::Task<int> MemoryHelper::getRecommendedImageCacheCount() { co_return imageCacheCountFor(totalMemoryMB()); }

QCoro::Task<bool> MemoryHelper::isLowMemoryDevice() { co_return isLowMemoryFor(totalMemoryMB()); }

QCoro::Task<bool> MemoryHelper::shouldUseOriginalReadingImages() {
  co_return useOriginalReadingImagesFor(totalMemoryMB());
}

}  // namespace lk
