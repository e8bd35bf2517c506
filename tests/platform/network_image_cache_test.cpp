// The picture path against the fake service's generated covers: decoded at
// the asked size, kept on disk and in the bounded decoded cache, one download
// per address even when asked for at once, failures not kept, the folder of
// downloads kept within its bound in least-recently-used order.
#include "platform/http/download_limits.h"
#include "platform/image/decoded_image_cache.h"
#include "platform/image/network_image_cache.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_service_thread.h"
#include "tests/support/memory_peak.h"
#include "tests/support/test_helpers.h"

#include <QBuffer>
#include <QDateTime>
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
    fake.serveBytes("/covers/c.png", pngOfSize({300, 400}), "image/png");
    fake.serveBytes("/covers/not-a-picture.png", "<html>", "image/png");
    cache().setDiskFolder(dataDir() + "/images");
    DecodedImageCache::instance().clear();
    DecodedImageCache::instance().setMaximumSizeBytes(30LL * 1024 * 1024);
    DecodedImageCache::instance().setMaximumCount(30);
  }
  void TearDown() override {
    DecodedImageCache::instance().clear();
    cache().setDiskBoundBytes(PictureFolderBound::kDefaultBoundBytes);
    DataDirTest::TearDown();
  }
  static NetworkImageCache& cache() { return NetworkImageCache::instance(); }
  QUrl url(const QString& path) const { return QUrl(fake.url(path)); }
  // Puts a picture's file in the folder as an earlier run left it, last used `age` ago.
  void keepFromEarlierRun(const QUrl& address, std::chrono::hours age) {
    QDir().mkpath(cache().diskFolder());
    QFile file(cache().diskPath(address));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pngOfSize({300, 400}));
    // Written out first: the buffered bytes written after it would set the time to now.
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-std::chrono::seconds(age).count()),
                                 QFileDevice::FileModificationTime));
  }
  // As a new run finds the folder.
  void restart() {
    const QString folder = cache().diskFolder();
    cache().setDiskFolder(folder + "-elsewhere");
    cache().diskSizeBytes();
    cache().setDiskFolder(folder);
    DecodedImageCache::instance().clear();
  }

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

// From a service sending as fast as the loopback takes it: the download stops
// at the limit, holding little more than the limit meanwhile.
TEST_F(NetworkImageCacheTest, APicturePastTheLimitStopsAndLeavesNothing) {
  const QByteArray png = pngOfSize({30, 40});  // what follows the picture's end is ignored
  for (const test::LimitedBodyCase& c : test::limitedBodyCases(kMaxPictureBytes)) {
    SCOPED_TRACE(c.name);
    test::FakeServiceThread service([c, png](test::FakeService& s) {
      s.overrideRoute("GET", "/covers/large.png",
                      [c, png](const test::FakeRequest&) { return c.response(png, "image/png"); });
    });
    ASSERT_TRUE(service.isListening());
    const QUrl address(service.url("/covers/large.png"));
    const test::MemoryPeak peak;
    if (c.kept) {
      EXPECT_EQ(test::await(cache().load(address, QSize()), 60000).size(), QSize(30, 40));
      EXPECT_EQ(QFileInfo(cache().diskPath(address)).size(), kMaxPictureBytes);
    } else {
      EXPECT_ANY_THROW(test::await(cache().load(address, QSize()), 60000));
      EXPECT_FALSE(QFile::exists(cache().diskPath(address)));
    }
    // A kept picture is then read whole from its file to be decoded.
    EXPECT_LT(peak.growthBytes(), (c.kept ? 2 : 1) * kMaxPictureBytes + c.slackBytes());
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

TEST_F(NetworkImageCacheTest, TheFolderOfDownloadsStaysWithinItsBoundDroppingTheLeastRecentlyUsed) {
  const qint64 onePicture = pngOfSize({300, 400}).size();
  const QUrl a = url("/covers/a.png"), b = url("/covers/b.png"), c = url("/covers/c.png");
  const QUrl old = url("/covers/old.png");
  keepFromEarlierRun(old, std::chrono::hours(48));
  // Not one of the cache's files (a download being written has another name): never counted or removed.
  QFile other(cache().diskFolder() + "/" + QFileInfo(cache().diskPath(a)).fileName() + ".part");
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write(QByteArray(4 * onePicture, 'x'));
  other.close();
  cache().setDiskBoundBytes(2 * onePicture + onePicture / 2);  // room for two

  test::await(cache().load(a, QSize(150, 0)));
  EXPECT_TRUE(QFile::exists(cache().diskPath(old)));
  EXPECT_EQ(cache().diskSizeBytes(), 2 * onePicture);
  test::await(cache().load(b, QSize(150, 0)));
  EXPECT_FALSE(QFile::exists(cache().diskPath(old))) << "the earlier run's picture is the least recently used";
  // `a` read from disk again: now `b` is the oldest.
  DecodedImageCache::instance().clear();
  test::await(cache().load(a, QSize(150, 0)));
  test::await(cache().load(c, QSize(150, 0)));
  EXPECT_TRUE(QFile::exists(cache().diskPath(a)));
  EXPECT_FALSE(QFile::exists(cache().diskPath(b)));
  EXPECT_TRUE(QFile::exists(cache().diskPath(c)));
  EXPECT_TRUE(other.exists());
  EXPECT_EQ(cache().diskSizeBytes(), 2 * onePicture);
  EXPECT_EQ(fake.requestCount("/covers/a.png"), 1);
  // An evicted picture is downloaded again when shown.
  EXPECT_EQ(test::await(cache().load(b, QSize(150, 0))).size(), QSize(150, 200));
  EXPECT_EQ(fake.requestCount("/covers/b.png"), 2);

  // A picture larger than the whole bound is kept while it is the newest.
  cache().setDiskBoundBytes(onePicture / 2);
  EXPECT_EQ(cache().diskSizeBytes(), 0);
  DecodedImageCache::instance().clear();
  test::await(cache().load(a, QSize(150, 0)));
  EXPECT_TRUE(QFile::exists(cache().diskPath(a)));
}

TEST_F(NetworkImageCacheTest, TheOrderOfUseOutlivesTheRun) {
  const qint64 onePicture = pngOfSize({300, 400}).size();
  const QUrl older = url("/covers/a.png"), newer = url("/covers/b.png");
  keepFromEarlierRun(older, std::chrono::hours(48));
  keepFromEarlierRun(newer, std::chrono::hours(24));
  restart();
  // This run shows the older one (from disk, no download).
  test::await(cache().load(older, QSize(150, 0)));
  EXPECT_EQ(fake.requestCount("/covers/a.png"), 0);
  restart();
  cache().setDiskBoundBytes(2 * onePicture + onePicture / 2);
  test::await(cache().load(url("/covers/c.png"), QSize(150, 0)));
  EXPECT_TRUE(QFile::exists(cache().diskPath(older)));
  EXPECT_FALSE(QFile::exists(cache().diskPath(newer)));
}

}  // namespace
}  // namespace lk
