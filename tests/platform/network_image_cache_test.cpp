// The picture path against the fake service's generated covers: decoded at
// the asked size, kept on disk and in the bounded decoded cache, one download
// per address even when asked for at once, failures not kept.
#include "platform/image/decoded_image_cache.h"
#include "platform/image/network_image_cache.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace lk {
namespace {

QByteArray pngOfSize(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

class NetworkImageCacheTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    fake.serveBytes("/covers/a.png", pngOfSize({300, 400}), "image/png");
    fake.serveBytes("/covers/b.png", pngOfSize({300, 400}), "image/png");
    fake.serveBytes("/covers/not-a-picture.png", "<html>", "image/png");
    cache().setDiskFolder(dataDir() + "/images");
    DecodedImageCache::instance().clear();
    DecodedImageCache::instance().setMaximumSizeBytes(30LL * 1024 * 1024);
    DecodedImageCache::instance().setMaximumCount(30);
  }
  void TearDown() override {
    DecodedImageCache::instance().clear();
    DataDirTest::TearDown();
  }
  static NetworkImageCache& cache() { return NetworkImageCache::instance(); }
  QUrl url(const QString& path) const { return QUrl(fake.url(path)); }

  test::FakeService fake;
};

TEST_F(NetworkImageCacheTest, DecodesAtTheAskedSizeAndNeverDownloadsTwice) {
  const QUrl a = url("/covers/a.png");
  // Two views ask at once: one download.
  auto first = cache().load(a, QSize(150, 0));
  auto second = cache().load(a, QSize(0, 100));
  const QImage byWidth = test::await(std::move(first));
  const QImage byHeight = test::await(std::move(second));
  EXPECT_EQ(byWidth.size(), QSize(150, 200));
  EXPECT_EQ(byHeight.size(), QSize(75, 100));
  EXPECT_EQ(fake.requestCount("/covers/a.png"), 1);
  EXPECT_TRUE(QFile::exists(cache().diskPath(a)));
  EXPECT_TRUE(cache().diskPath(a).startsWith(dataDir() + "/images/"));

  // Both sides given: the box is filled (covers are cropped), never enlarged.
  EXPECT_EQ(test::await(cache().load(a, QSize(100, 100))).size(), QSize(100, 133));
  EXPECT_EQ(test::await(cache().load(a, QSize(600, 0))).size(), QSize(300, 400));

  // Dropped from memory, it comes back from disk.
  DecodedImageCache::instance().clear();
  EXPECT_EQ(test::await(cache().load(a, QSize(150, 0))).size(), QSize(150, 200));
  EXPECT_EQ(fake.requestCount("/covers/a.png"), 1);
  EXPECT_GT(DecodedImageCache::instance().count(), 0);
}

TEST_F(NetworkImageCacheTest, TheDecodedCacheStaysWithinItsBound) {
  DecodedImageCache::instance().setMaximumCount(1);
  test::await(cache().load(url("/covers/a.png"), QSize(150, 0)));
  test::await(cache().load(url("/covers/b.png"), QSize(150, 0)));
  EXPECT_EQ(DecodedImageCache::instance().count(), 1);
}

TEST_F(NetworkImageCacheTest, FailuresAreNotKept) {
  EXPECT_THROW(test::await(cache().load(QUrl("file:///etc/hosts"), QSize())), std::invalid_argument);
  EXPECT_THROW(test::await(cache().load(QUrl("ftp://127.0.0.1/x.png"), QSize())), std::invalid_argument);

  const QUrl broken = url("/covers/not-a-picture.png");
  EXPECT_ANY_THROW(test::await(cache().load(broken, QSize(10, 10))));
  EXPECT_FALSE(QFile::exists(cache().diskPath(broken)));

  const QUrl missing = url("/covers/missing.png");
  EXPECT_ANY_THROW(test::await(cache().load(missing, QSize(10, 10))));
  EXPECT_ANY_THROW(test::await(cache().load(missing, QSize(10, 10))));
  EXPECT_EQ(fake.requestCount("/covers/missing.png"), 2) << "a failed download is tried again next time";
}

}  // namespace
}  // namespace lk
