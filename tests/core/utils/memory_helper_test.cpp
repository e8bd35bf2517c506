// Memory tiers and the memory-pressure observer.
#include "core/utils/memory_helper.h"
#include "core/utils/memory_pressure_observer.h"
#include "platform/image/decoded_image_cache.h"
#include "platform/system/memory_pressure_source.h"

#include <QCoroTask>
#include <gtest/gtest.h>

namespace lk {
namespace {

struct Tier {
  int totalMemoryMB;
  std::int64_t cacheBytes;
  int cacheCount;
  bool lowMemory;
  bool originalImages;
};

class MemoryTierTest : public ::testing::TestWithParam<Tier> {};

TEST_P(MemoryTierTest, FigureGivesItsTier) {
  const Tier& tier = GetParam();
  EXPECT_EQ(MemoryHelper::imageCacheSizeBytesFor(tier.totalMemoryMB), tier.cacheBytes);
  EXPECT_EQ(MemoryHelper::imageCacheCountFor(tier.totalMemoryMB), tier.cacheCount);
  EXPECT_EQ(MemoryHelper::isLowMemoryFor(tier.totalMemoryMB), tier.lowMemory);
  EXPECT_EQ(MemoryHelper::useOriginalReadingImagesFor(tier.totalMemoryMB), tier.originalImages);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, MemoryTierTest,
                         ::testing::Values(Tier{1024, 31457280, 30, true, false},
                                           Tier{2048, 31457280, 30, true, false},
                                           Tier{2049, 52428800, 80, false, false},
                                           Tier{3072, 52428800, 80, false, false},
                                           Tier{3073, 52428800, 80, false, true},
                                           Tier{4096, 52428800, 80, false, true},
                                           Tier{4097, 104857600, 200, false, true}));

TEST(MemoryHelperTest, TheDesktopFigureIsFixedAt2048AndKept) {
  EXPECT_EQ(QCoro::waitFor(MemoryHelper::getTotalMemoryMB()), 2048);
  EXPECT_EQ(MemoryHelper::cachedTotalMemoryMB(), 2048);
  EXPECT_EQ(QCoro::waitFor(MemoryHelper::getRecommendedImageCacheSizeBytes()), 31457280);
  EXPECT_EQ(QCoro::waitFor(MemoryHelper::getRecommendedImageCacheCount()), 30);
  EXPECT_TRUE(QCoro::waitFor(MemoryHelper::isLowMemoryDevice()));
  EXPECT_FALSE(QCoro::waitFor(MemoryHelper::shouldUseOriginalReadingImages()));
}

TEST(MemoryPressureObserverTest, PressureEmptiesTheDecodedImageCacheOnceObserving) {
  DecodedImageCache& cache = DecodedImageCache::instance();
  cache.clear();
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(Qt::green);
  cache.insert(QStringLiteral("a"), image);

  MemoryPressureSource::instance().notify();
  EXPECT_EQ(cache.count(), 1) << "nothing observes before initialize";

  MemoryPressureObserver::instance().initialize();
  MemoryPressureObserver::instance().initialize();
  MemoryPressureSource::instance().notify();
  EXPECT_EQ(cache.count(), 0);
  EXPECT_EQ(cache.sizeBytes(), 0);
}

}  // namespace
}  // namespace lk
