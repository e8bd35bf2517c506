// The reading resource cache against the sample service over loopback: file
// names, download order and concurrency counted at the server, progress, the
// swap to local files, and what failures leave behind.
#include "features/reading/data/services/resource_cache_service.h"

#include "core/network/dio_client.h"
#include "features/reading/data/models/book_detail_dto.h"
#include "platform/database/database.h"
#include "platform/http/download_limits.h"
#include "platform/storage/app_folders.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_service_thread.h"
#include "tests/support/fake_service/sample/sample_books.h"
#include "tests/support/memory_peak.h"
#include "tests/support/test_helpers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTimer>

#include <cstdlib>

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::await;
using test::FakeRequest;
using test::FakeResponder;
using test::FakeResponse;
using test::SampleBooks;

TEST(ResourceCacheNamesTest, HashOfTheWholeUrl) {
  EXPECT_EQ(ResourceCacheService::urlHash(QStringLiteral("abc")), 756227931u);
  EXPECT_EQ(ResourceCacheService::urlHash(QString()), 1u);  // 0 becomes 1
  EXPECT_LT(ResourceCacheService::urlHash(QStringLiteral("http://h/绘本/p1.png?x=1")), 1u << 30);
  EXPECT_NE(ResourceCacheService::urlHash(QStringLiteral("http://h/p1.png?x=1")),
            ResourceCacheService::urlHash(QStringLiteral("http://h/p1.png?x=2")));
}

TEST(ResourceCacheNamesTest, ExtensionsAreShortAsciiOrBin) {
  const std::pair<const char*, const char*> cases[] = {
      {"p1.JPG", ".JPG"},   {"p1", ".bin"},        {"a.b.c", ".c"},         {"end.", ".bin"},
      {"x.mp3", ".mp3"},    {"x.verylongext", ".bin"}, {"x.12345678", ".12345678"}, {"x.pn g", ".bin"},
      {"x.p%2Fng", ".bin"}, {"x.é", ".bin"},       {"x../..", ".bin"},      {".hidden", ".hidden"},
  };
  for (const auto& [segment, extension] : cases)
    EXPECT_EQ(ResourceCacheService::extractExtension(QString::fromUtf8(segment)), extension) << segment;
}

class ResourceCacheServiceTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    Database::forgetAllForTesting();
    ASSERT_TRUE(fake.start());
    downloader = DioClient::createResourceClient();
    cache = std::make_unique<ResourceCacheService>(downloader.get());
  }
  void TearDown() override {
    cache.reset();
    downloader.reset();
    Database::forgetAllForTesting();
    DataDirTest::TearDown();
  }

  BookDetail sampleBook(qint64 id) {
    const auto json = SampleBooks::bookDetail(id, fake.baseUrl());
    return BookDetailDto::fromJson(JsonReader(*json)).toEntity();
  }

  // A book with these image URLs as pages (no audio).
  static BookDetail bookOfImages(const QStringList& urls) {
    BookDetail detail;
    detail.book.id = 7;
    for (const QString& url : urls) {
      PageInfo page;
      page.imageUrl = url;
      detail.pages.push_back(page);
    }
    return detail;
  }

  std::vector<std::pair<int, int>> cacheBook(const BookDetail& detail, qint64 bookId, int timeoutMs = 60000) {
    std::vector<std::pair<int, int>> progress;
    await(cache->cacheBookResources(detail, bookId, [&progress](int done, int total) {
            progress.emplace_back(done, total);
          }),
          timeoutMs);
    return progress;
  }

  // Every cacheable field of the book, in the order of the cache's list.
  static QStringList fields(const BookDetail& d) {
    QStringList out;
    const auto add = [&out](const std::optional<QString>& v) {
      if (v) out << *v;
    };
    add(d.book.cover);
    add(d.book.audioUrl);
    for (const auto& page : d.pages) {
      out << page.imageUrl;
      add(page.audioUrl);
      for (const auto& chapter : page.chapterDetails) add(chapter.audioUrl);
    }
    return out;
  }

  // Serves the sample books' files after `delayMs`, counting requests under way.
  void serveSlowly(int delayMs) {
    fake.overrideRouteAsync(QStringLiteral("GET"), QStringLiteral("/sample/books/*"),
                            [this, delayMs](const FakeRequest& request, FakeResponder respond) {
                              arrivals << request.path;
                              maxInFlight = std::max(maxInFlight, ++inFlight);
                              QTimer::singleShot(delayMs, &fake, [this, request, respond] {
                                --inFlight;
                                const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
                                const auto file = SampleBooks::file(parts[2].toLongLong(), parts[3]);
                                respond(file ? FakeResponse::bytes(file->bytes, file->contentType)
                                             : FakeResponse::text(QStringLiteral("not found"), 404));
                              });
                            });
  }

  QStringList filesUnder(const QString& folder) const {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next();
    return out;
  }

  test::FakeService fake;
  std::unique_ptr<HttpClient> downloader;
  std::unique_ptr<ResourceCacheService> cache;
  QStringList arrivals;
  int inFlight = 0;
  int maxInFlight = 0;
};

TEST_F(ResourceCacheServiceTest, ALongBookDownloadsThreeAtATimeThenOpensWithoutAnyRequest) {
  const BookDetail book = sampleBook(SampleBooks::kLongBookId);
  const QStringList remote = fields(book);
  ASSERT_GT(remote.size(), 40);
  serveSlowly(30);

  const auto progress = cacheBook(book, book.book.id);
  const int total = static_cast<int>(remote.size());
  ASSERT_EQ(progress.size(), static_cast<size_t>(total));
  for (int i = 0; i < total; ++i) EXPECT_EQ(progress[i], std::make_pair(i + 1, total));
  EXPECT_EQ(maxInFlight, 3);
  // Downloads start in list order. Requests under way at once travel on separate
  // connections and may reach the service in either order, so each may arrive up to
  // two places from its own, never further.
  QStringList expectedOrder;
  for (const QString& url : remote) expectedOrder << QUrl(url).path().mid(fake.basePath().size());
  ASSERT_EQ(arrivals.size(), total);
  EXPECT_EQ(QSet<QString>(arrivals.begin(), arrivals.end()), QSet<QString>(expectedOrder.begin(), expectedOrder.end()));
  for (int i = 0; i < total; ++i)
    EXPECT_LE(std::abs(arrivals.indexOf(expectedOrder[i]) - i), 2)
        << expectedOrder[i].toStdString() << " arrived at " << arrivals.indexOf(expectedOrder[i]);

  // A second open: every file is local, and caching asks for nothing.
  const BookDetail local = cache->replaceResourceUrlsWithLocal(book);
  const QString root = QDir(AppFolders::cacheDir()).filePath(QStringLiteral("reading_cache"));
  for (const QString& path : fields(local)) {
    EXPECT_TRUE(path.startsWith(root)) << path.toStdString();
    EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
  }
  // Every file whole, byte for byte as served, and nothing else left in the folder.
  const QStringList localPaths = fields(local);
  for (int i = 0; i < remote.size(); ++i) {
    const QStringList parts = QUrl(remote[i]).path().mid(fake.basePath().size()).split(u'/', Qt::SkipEmptyParts);
    ASSERT_EQ(parts.size(), 4) << remote[i].toStdString();
    const auto served = SampleBooks::file(parts[2].toLongLong(), parts[3]);
    ASSERT_TRUE(served.has_value()) << remote[i].toStdString();
    QFile file(localPaths[i]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << localPaths[i].toStdString();
    EXPECT_TRUE(file.readAll() == served->bytes) << localPaths[i].toStdString();
  }
  QStringList distinct = localPaths;
  distinct.removeDuplicates();
  EXPECT_EQ(filesUnder(root).size(), distinct.size()) << filesUnder(root).join(", ").toStdString();
  EXPECT_EQ(local.book.videoUrl, book.book.videoUrl);
  EXPECT_EQ(local.pointerAreas, book.pointerAreas);
  EXPECT_EQ(QFileInfo(local.pages[0].imageUrl).fileName(),
            QStringLiteral("%1_1001.png").arg(ResourceCacheService::urlHash(book.pages[0].imageUrl)));
  EXPECT_TRUE(local.book.audioUrl->contains(QStringLiteral("/audio/1001/")));

  fake.clearLog();
  const auto again = cacheBook(book, book.book.id);
  EXPECT_EQ(fake.requestCount(), 0);
  EXPECT_EQ(again.back(), std::make_pair(total, total));
}

TEST_F(ResourceCacheServiceTest, AnInterruptedDownloadLeavesNothingALaterOpenTrusts) {
  const BookDetail book = sampleBook(1002);
  const QString broken = QUrl(book.pages[1].imageUrl).path().mid(fake.basePath().size());
  fake.overrideRoute(QStringLiteral("GET"), broken, [](const FakeRequest&) {
    FakeResponse response = FakeResponse::bytes(QByteArray(200000, 'x'), QStringLiteral("image/png"));
    response.brokenBody = true;
    return response;
  });

  const auto progress = cacheBook(book, book.book.id);
  const int total = static_cast<int>(fields(book).size());
  EXPECT_EQ(progress.back(), std::make_pair(total, total));  // the failure still counts as done

  const QString folder = QDir(AppFolders::cacheDir()).filePath(QStringLiteral("reading_cache/image/1002"));
  const QString target = QDir(folder).filePath(
      QStringLiteral("%1_1002.png").arg(ResourceCacheService::urlHash(book.pages[1].imageUrl)));
  EXPECT_FALSE(QFile::exists(target));
  for (const QString& file : filesUnder(folder)) EXPECT_FALSE(file.contains(QStringLiteral("%1_").arg(ResourceCacheService::urlHash(book.pages[1].imageUrl))));
  BookDetail local = cache->replaceResourceUrlsWithLocal(book);
  EXPECT_EQ(local.pages[1].imageUrl, book.pages[1].imageUrl);
  EXPECT_NE(local.pages[0].imageUrl, book.pages[0].imageUrl);

  // A file at the target without a row (a crash before it was recorded) is not trusted either.
  QFile stray(target);
  ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
  stray.write("half");
  stray.close();
  EXPECT_EQ(cache->replaceResourceUrlsWithLocal(book).pages[1].imageUrl, book.pages[1].imageUrl);

  // Once the service answers properly, the next load fetches it.
  fake.routes().remove(QStringLiteral("GET"), broken);
  fake.clearLog();
  cacheBook(book, book.book.id);
  EXPECT_EQ(fake.requestCount(), 1);
  local = cache->replaceResourceUrlsWithLocal(book);
  EXPECT_EQ(local.pages[1].imageUrl, QDir::toNativeSeparators(target));
  EXPECT_EQ(QFileInfo(target).size(), SampleBooks::file(1002, QStringLiteral("page_2.png"))->bytes.size());
}

TEST_F(ResourceCacheServiceTest, OnlyHttpAddressesAreTakenAndEachOnce) {
  const QString page = fake.url(QStringLiteral("/sample/books/1003/page_1.png"));
  BookDetail detail = bookOfImages({page, QStringLiteral("HTTP://127.0.0.1/x.png"), QStringLiteral("ftp://h/a.png"),
                                    QStringLiteral("httpx://h/a.png"), QStringLiteral("/local/file.png"), QString(),
                                    page});
  detail.book.cover = page;  // the cover is also a page image
  detail.book.videoUrl = fake.url(QStringLiteral("/sample/books/1003/page_2.png"));
  const auto progress = cacheBook(detail, 7);
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(fake.requestCount(), 1);
  const BookDetail local = cache->replaceResourceUrlsWithLocal(detail);
  EXPECT_EQ(local.book.cover, local.pages[0].imageUrl);
  EXPECT_TRUE(local.book.cover->contains(QStringLiteral("/image/7/")));  // kind of its latest occurrence
  EXPECT_EQ(local.pages[1].imageUrl, detail.pages[1].imageUrl);
  EXPECT_EQ(local.book.videoUrl, detail.book.videoUrl);

  EXPECT_EQ(cacheBook(bookOfImages({QStringLiteral("ftp://h/a.png"), QString()}), 7),
            (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST_F(ResourceCacheServiceTest, FilesAreSharedAcrossBooksAndADeletedFileIsFetchedAgain) {
  const QString page = fake.url(QStringLiteral("/sample/books/1003/page_1.png?size=large"));
  const BookDetail detail = bookOfImages({page});
  cacheBook(detail, 7);
  const QString first = cache->replaceResourceUrlsWithLocal(detail).pages[0].imageUrl;
  EXPECT_TRUE(first.contains(QStringLiteral("/image/7/")));
  EXPECT_TRUE(first.endsWith(QStringLiteral("_7.png")));

  fake.clearLog();
  cacheBook(detail, 9);
  EXPECT_EQ(fake.requestCount(), 0);
  EXPECT_EQ(cache->replaceResourceUrlsWithLocal(detail).pages[0].imageUrl, first);

  ASSERT_TRUE(QFile::remove(first));
  EXPECT_EQ(cache->replaceResourceUrlsWithLocal(detail).pages[0].imageUrl, page);
  cacheBook(detail, 9);
  EXPECT_EQ(fake.requestCount(), 1);
  const QString second = cache->replaceResourceUrlsWithLocal(detail).pages[0].imageUrl;
  EXPECT_TRUE(second.endsWith(QStringLiteral("_9.png")));
  const auto rows = Database::open({QStringLiteral("default"), DatabaseFolder::Cache, {}})
                        ->select("SELECT bookId, localPath FROM CachedResource");
  ASSERT_EQ(rows.size(), 1u);  // updated, not duplicated
  EXPECT_EQ(rows[0]["bookId"].integer(), 9);
}

TEST_F(ResourceCacheServiceTest, AFailureOnOneResourceLeavesOnlyThatOneRemote) {
  const BookDetail book = sampleBook(1004);
  // The audio folder cannot be made: a file stands in its place.
  const QString cacheRoot = QDir(AppFolders::cacheDir()).filePath(QStringLiteral("reading_cache"));
  ASSERT_TRUE(QDir().mkpath(cacheRoot));
  QFile blocker(QDir(cacheRoot).filePath(QStringLiteral("audio")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  const auto progress = cacheBook(book, book.book.id);
  const int total = static_cast<int>(fields(book).size());
  EXPECT_EQ(progress.back(), std::make_pair(total, total));
  const BookDetail local = cache->replaceResourceUrlsWithLocal(book);
  EXPECT_NE(local.pages[0].imageUrl, book.pages[0].imageUrl);
  EXPECT_EQ(local.book.audioUrl, book.book.audioUrl);
  EXPECT_EQ(local.pages[0].chapterDetails[0].audioUrl, book.pages[0].chapterDetails[0].audioUrl);
}

// From a service sending as fast as the loopback takes it: the download stops
// at the limit, holding little more than the limit meanwhile.
TEST_F(ResourceCacheServiceTest, AResourcePastTheLimitStaysRemoteAndLeavesNoFile) {
  const QString cacheRoot = QDir(AppFolders::cacheDir()).filePath(QStringLiteral("reading_cache"));
  for (const test::LimitedBodyCase& c : test::limitedBodyCases(kMaxBookResourceBytes)) {
    SCOPED_TRACE(c.name);
    test::FakeServiceThread service([c](test::FakeService& s) {
      s.overrideRoute(QStringLiteral("GET"), QStringLiteral("/large/1.mp4"),
                      [c](const FakeRequest&) { return c.response({}, QStringLiteral("video/mp4")); });
    });
    ASSERT_TRUE(service.isListening());
    const BookDetail book = bookOfImages({service.url(QStringLiteral("/large/1.mp4"))});
    const test::MemoryPeak peak;
    // 200 MiB through a sanitized build on a busy machine can take a minute.
    cacheBook(book, 7, 180000);
    EXPECT_LT(peak.growthBytes(), kMaxBookResourceBytes + c.slackBytes());
    const QString local = cache->replaceResourceUrlsWithLocal(book).pages[0].imageUrl;
    const QStringList files = filesUnder(cacheRoot);
    if (c.kept) {
      ASSERT_EQ(files.size(), 1) << files.join(u' ').toStdString();
      EXPECT_NE(local, book.pages[0].imageUrl);
      EXPECT_EQ(QFileInfo(files[0]).size(), kMaxBookResourceBytes);
      QFile::remove(files[0]);
    } else {
      EXPECT_EQ(local, book.pages[0].imageUrl);
      EXPECT_EQ(files, QStringList{}) << "no partial file";
    }
  }
}

TEST_F(ResourceCacheServiceTest, WithoutItsDatabaseTheBookStaysRemoteAndNothingIsFetched) {
  ASSERT_TRUE(QDir().mkpath(QDir(AppFolders::cacheDir()).filePath(QStringLiteral("default.sqlite"))));
  const BookDetail book = sampleBook(1005);
  const auto progress = cacheBook(book, book.book.id);
  const int total = static_cast<int>(fields(book).size());
  EXPECT_EQ(progress.back(), std::make_pair(total, total));
  EXPECT_EQ(fake.requestCount(), 0);
  EXPECT_EQ(cache->replaceResourceUrlsWithLocal(book), book);
}

}  // namespace
}  // namespace lk
