#pragma once
// Memory tiers for cache sizes and image quality, from one figure: the
// machine's total memory in MB. On the desktop the figure is fixed at 2048,
// computed once and kept for the process.
#include <QCoroTask>

#include <cstdint>
#include <optional>

namespace lk {

class MemoryHelper {
 public:
  static constexpr int kDesktopTotalMemoryMB = 2048;

  static QCoro::Task<int> getTotalMemoryMB();
  // The figure when it was already determined, without determining it.
  static std::optional<int> cachedTotalMemoryMB();

  static QCoro::Task<std::int64_t> getRecommendedImageCacheSizeBytes();
  static QCoro::Task<int> getRecommendedImageCacheCount();
  static QCoro::Task<bool> isLowMemoryDevice();
  static QCoro::Task<bool> shouldUseOriginalReadingImages();

  // The tiers for a given figure.
  static std::int64_t imageCacheSizeBytesFor(int totalMemoryMB);
  static int imageCacheCountFor(int totalMemoryMB);
  static bool isLowMemoryFor(int totalMemoryMB);
  static bool useOriginalReadingImagesFor(int totalMemoryMB);
};

}  // namespace lk
