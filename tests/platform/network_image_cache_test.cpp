// The picture path against the fake service's generated covers: decoded at
// the asked size, kept on disk and in the bounded decoded cache, one download
// per address even when asked for at once, failures not kept.
#include "platform/http/download_limits.h"
#include "platform/image/decoded_image_cache.h"
#include "platform/image/network_image_cache.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

TEST_F(NetworkImageCacheTest, APicturePastTheLimitStopsAndLeavesNothing) {
  const QByteArray png = pngOfSize({30, 40});  // what follows the picture's end is ignored
  int index = 0;
  for (const test::LimitedBodyCase& c : test::limitedBodyCases(kMaxPictureBytes)) {
    SCOPED_TRACE(c.name);
    const QString path = QStringLiteral("/covers/large-%1.png").arg(++index);
    fake.overrideRoute("GET", path, [c, png](const test::FakeRequest&) {
      return test::FakeResponse::streamed(png, c.length, c.announced, "image/png");
    });
    const QUrl address = url(path);
    if (c.kept) {
      EXPECT_EQ(test::await(cache().load(address, QSize()), 60000).size(), QSize(30, 40));
      EXPECT_EQ(QFileInfo(cache().diskPath(address)).size(), kMaxPictureBytes);
    } else {
      EXPECT_ANY_THROW(test::await(cache().load(address, QSize()), 60000));
      EXPECT_FALSE(QFile::exists(cache().diskPath(address)));
    }
    EXPECT_EQ(QDir(dataDir() + "/images").entryList(QDir::Files | QDir::Hidden).size(), c.kept ? 1 : 0)
        << "no partial file";
    QFile::remove(cache().diskPath(address));
  }
}

TEST_F(NetworkImageCacheTest, AKeptFilePastTheLimitIsDroppedAndFetchedAgain) {
  const QUrl a = url("/covers/a.png");
  QDir().mkpath(dataDir() + "/images");
  QFile kept(cache().diskPath(a));
  ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
  ASSERT_TRUE(kept.resize(kMaxPictureBytes + 1));
  kept.close();
  EXPECT_EQ(test::await(cache().load(a, QSize(150, 0))).size(), QSize(150, 200));
  EXPECT_EQ(fake.requestCount("/covers/a.png"), 1);
  EXPECT_LT(QFileInfo(cache().diskPath(a)).size(), 100000);
}

}  // namespace
}  // namespace lk
