// The bounded cache of decoded images.
#include "platform/image/decoded_image_cache.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

QImage imageOfBytes(int side) {
  QImage image(side, side, QImage::Format_ARGB32);  // 4 bytes a pixel
  image.fill(Qt::red);
  return image;
}

TEST(DecodedImageCacheTest, KeepsWithinItsEntryLimitDroppingTheLeastRecentlyUsed) {
  DecodedImageCache cache;
  cache.setMaximumCount(2);
  cache.insert("a", imageOfBytes(2));
  cache.insert("b", imageOfBytes(2));
  ASSERT_TRUE(cache.find("a"));  // "a" is now the most recent
  cache.insert("c", imageOfBytes(2));
  EXPECT_EQ(cache.count(), 2);
  EXPECT_TRUE(cache.find("a"));
  EXPECT_FALSE(cache.find("b"));
  EXPECT_TRUE(cache.find("c"));
}

TEST(DecodedImageCacheTest, KeepsWithinItsByteLimitAndRefusesAnImageLargerThanIt) {
  DecodedImageCache cache;
  cache.setMaximumSizeBytes(100);
  cache.insert("a", imageOfBytes(4));  // 64 bytes
  cache.insert("b", imageOfBytes(3));  // 36 bytes: exactly 100 in all
  EXPECT_EQ(cache.sizeBytes(), 100);
  cache.insert("c", imageOfBytes(2));  // 16 more: "a" goes
  EXPECT_FALSE(cache.find("a"));
  EXPECT_EQ(cache.sizeBytes(), 52);
  cache.insert("huge", imageOfBytes(6));  // 144 bytes
  EXPECT_FALSE(cache.find("huge"));
  EXPECT_EQ(cache.count(), 2);
}

TEST(DecodedImageCacheTest, LoweringALimitTrimsAndReplacingAKeyCountsOnce) {
  DecodedImageCache cache;
  for (const char* key : {"a", "b", "c", "d"}) cache.insert(key, imageOfBytes(2));
  cache.insert("d", imageOfBytes(3));
  EXPECT_EQ(cache.count(), 4);
  EXPECT_EQ(cache.sizeBytes(), 3 * 16 + 36);
  cache.setMaximumCount(1);
  EXPECT_EQ(cache.count(), 1);
  EXPECT_TRUE(cache.find("d"));
  cache.clear();
  EXPECT_EQ(cache.count(), 0);
  EXPECT_EQ(cache.sizeBytes(), 0);
}

}  // namespace
}  // namespace lk
