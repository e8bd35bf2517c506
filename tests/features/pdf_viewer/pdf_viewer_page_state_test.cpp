// The PDF page's document over the sample service: the cache name, one
// download per address, a body that is not a PDF never kept, progress and
// failure texts, the zoom limits, a share that waits for the download, and a
// folder the system cannot open reported.
#include "core/network/dio_client.h"
#include "features/pdf_viewer/presentation/pdf_viewer_page_state.h"
#include "platform/http/download_limits.h"
#include "shared/widgets/snack_bar_messenger.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_service_thread.h"
#include "tests/support/memory_peak.h"
#include "tests/support/signal_wait.h"
#include "tests/support/test_helpers.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

class RecordingShareSheet : public FileShareSheet {
 public:
  QCoro::Task<bool> shareFiles(QStringList paths, QRectF) override {
    shared << paths;
    co_return true;
  }
  QStringList shared;
};

class PdfViewerPageStateTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    downloader = DioClient::createResourceClient();
    FileShareSheet::setShared(&sheet);
  }
  void TearDown() override {
    FileShareSheet::setShared(nullptr);
    downloader.reset();
    DataDirTest::TearDown();
  }
  std::unique_ptr<PdfViewerPageState> open(const QString& url) {
    auto state = std::make_unique<PdfViewerPageState>(PdfViewerPageParams{QStringLiteral("Worksheet"), url},
                                                      downloader.get());
    state->start();
    return state;
  }
  static bool settles(PdfViewerPageState& state) {
    return QTest::qWaitFor([&] { return state.hasFile() || state.message() == QStringLiteral("PDF 加载失败"); }, 15000);
  }

  test::FakeService fake;
  std::unique_ptr<HttpClient> downloader;
  RecordingShareSheet sheet;
};

TEST_F(PdfViewerPageStateTest, DownloadsOnceIntoTheCacheNamedByTheAddress) {
  const QString url = fake.url(QStringLiteral("/sample/resources/download_resource_7.pdf"));
  auto first = open(url);
  QSignalSpy status(first.get(), &PdfViewerPageState::statusChanged);
  ASSERT_TRUE(settles(*first));
  ASSERT_TRUE(first->hasFile());
  EXPECT_EQ(QFileInfo(first->filePath()).fileName(), pdf_viewer::cacheFileName(url));
  EXPECT_EQ(pdf_viewer::cacheFileName(url).size(), 64 + 4);
  EXPECT_TRUE(pdf_viewer::looksLikePdf(first->filePath()));
  EXPECT_EQ(first->statusText(), QStringLiteral("正在加载 PDF"));

  // The same address again: the cached file, no second request.
  auto second = open(url);
  ASSERT_TRUE(settles(*second));
  EXPECT_EQ(second->filePath(), first->filePath());
  EXPECT_EQ(fake.requestCount(QStringLiteral("/sample/resources/download_resource_7.pdf")), 1);
  // Another address with the same last segment gets its own file.
  EXPECT_NE(pdf_viewer::cacheFileName(url + QStringLiteral("?v=2")), pdf_viewer::cacheFileName(url));
}

TEST_F(PdfViewerPageStateTest, FailuresShowTheirTextAndLeaveNothingInTheCache) {
  auto empty = std::make_unique<PdfViewerPageState>(PdfViewerPageParams{QStringLiteral("x"), QString()}, downloader.get());
  empty->start();
  EXPECT_EQ(empty->statusText(), QStringLiteral("PDF 地址为空"));

  // A reply that is not a PDF (here the sample book's picture) fails and is not kept.
  const QString notPdf = fake.url(QStringLiteral("/sample/books/1001/page_1.png"));
  auto wrong = open(notPdf);
  ASSERT_TRUE(settles(*wrong));
  EXPECT_FALSE(wrong->hasFile());
  EXPECT_EQ(wrong->statusText(), QStringLiteral("PDF 加载失败"));
  EXPECT_FALSE(QFile::exists(pdf_viewer::cacheFolder() + QLatin1Char('/') + pdf_viewer::cacheFileName(notPdf)));

  auto missing = open(fake.url(QStringLiteral("/sample/resources/none.txt")));
  ASSERT_TRUE(settles(*missing));
  EXPECT_EQ(missing->statusText(), QStringLiteral("PDF 加载失败"));
  EXPECT_TRUE(QDir(pdf_viewer::cacheFolder()).entryList(QDir::Files).isEmpty());
}

// From a service sending as fast as the loopback takes it: the download stops
// at the limit, holding little more than the limit meanwhile.
TEST_F(PdfViewerPageStateTest, ADocumentPastTheLimitStopsAndLeavesNothing) {
  for (const test::LimitedBodyCase& c : test::limitedBodyCases(kMaxDocumentBytes)) {
    SCOPED_TRACE(c.name);
    test::FakeServiceThread service([c](test::FakeService& s) {
      s.overrideRoute(QStringLiteral("GET"), QStringLiteral("/large/1.pdf"), [c](const test::FakeRequest&) {
        return c.response("%PDF-1.4\n", QStringLiteral("application/pdf"));
      });
    });
    ASSERT_TRUE(service.isListening());
    const QString address = service.url(QStringLiteral("/large/1.pdf"));
    const test::MemoryPeak peak;
    auto state = open(address);
    // At full event-loop speed: QTest::qWaitFor sleeps between its polls.
    ASSERT_TRUE(test::waitUntilSignalled(
        state.get(), &PdfViewerPageState::statusChanged,
        [&] { return state->hasFile() || state->message() == QStringLiteral("PDF 加载失败"); }, 120000));
    EXPECT_LT(peak.growthBytes(), kMaxDocumentBytes + c.slackBytes());
    EXPECT_EQ(state->hasFile(), c.kept);
    const QStringList left = QDir(pdf_viewer::cacheFolder()).entryList(QDir::Files | QDir::Hidden);
    if (c.kept) {
      EXPECT_EQ(left, QStringList{pdf_viewer::cacheFileName(address)});
      EXPECT_EQ(QFileInfo(state->filePath()).size(), kMaxDocumentBytes);
      QFile::remove(state->filePath());
    } else {
      EXPECT_EQ(state->statusText(), QStringLiteral("PDF 加载失败"));
      EXPECT_EQ(left, QStringList{}) << "no partial file";
    }
  }
}

TEST_F(PdfViewerPageStateTest, ZoomStaysWithinItsLimitsAndShareWaitsForTheFile) {
  auto state = open(fake.url(QStringLiteral("/sample/resources/download_resource_8.pdf")));
  state->share(QRectF(0, 0, 10, 10));
  ASSERT_TRUE(settles(*state));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state->sharing(); }, 5000));
  EXPECT_EQ(sheet.shared, QStringList{state->filePath()});

  EXPECT_EQ(state->zoomLabel(), QStringLiteral("100%"));
  EXPECT_TRUE(state->canZoomIn() && state->canZoomOut());
  state->viewerZoomChanged(2.9);
  EXPECT_DOUBLE_EQ(state->zoomInTarget(), 3.0);
  state->viewerZoomChanged(3.0);
  EXPECT_FALSE(state->canZoomIn());
  state->viewerZoomChanged(0.3);
  EXPECT_DOUBLE_EQ(state->zoomOutTarget(), 0.25);
  state->viewerZoomChanged(0.25);
  EXPECT_FALSE(state->canZoomOut());
  EXPECT_EQ(state->zoomLabel(), QStringLiteral("25%"));
}

// The desktop shares by opening the file's folder: when the system can open
// it nothing is said; when it cannot, the snack bar says so.
TEST_F(PdfViewerPageStateTest, AFolderTheSystemCannotOpenIsReported) {
  auto state = open(fake.url(QStringLiteral("/sample/resources/download_resource_9.pdf")));
  ASSERT_TRUE(settles(*state));
  ASSERT_TRUE(state->hasFile());
  for (const bool opens : {true, false}) {
    SCOPED_TRACE(opens);
    QList<QUrl> asked;
    FolderShareSheet folder([&](const QUrl& url) {
      asked << url;
      return opens;
    });
    FileShareSheet::setShared(&folder);
    const int before = SnackBarMessenger::instance().revision();
    state->share(QRectF(0, 0, 10, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->sharing(); }, 5000));
    FileShareSheet::setShared(&sheet);
    EXPECT_EQ(asked, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(state->filePath()).absolutePath())});
    EXPECT_EQ(SnackBarMessenger::instance().revision(), opens ? before : before + 1);
    if (!opens) {
      EXPECT_EQ(SnackBarMessenger::instance().text(), QString::fromUtf8(kPdfShareFailedText));
    }
  }
}

}  // namespace
}  // namespace lk
