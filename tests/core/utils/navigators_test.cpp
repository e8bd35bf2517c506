// LinkNavigator and ResourceNavigator against the app's route table (headless
// router) and the fake service: for each jump type and resource type, the
// location and extra pushed, the player event sent or the browser call made,
// and what is refused.
#include "app/routes/app_router.h"
#include "core/config/environment_config.h"
#include "core/network/dio_client.h"
#include "core/network/navigation_service.h"
#include "core/utils/device_info_helper.h"
#include "core/utils/link_navigator.h"
#include "core/utils/resource_navigator.h"
#include "features/bookshelf/presentation/pages/album_detail_params.h"
#include "features/bookshelf/presentation/pages/category_detail_params.h"
#include "features/pdf_viewer/presentation/pdf_viewer_page_params.h"
#include "features/reading/presentation/reading_params.h"
#include "main_tavikora.h"
#include "platform/router/router.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QTest>
#include <gtest/gtest.h>

namespace lk {
namespace {

using test::await;
using test::FakeRequest;
using test::FakeResponse;

class NavigatorsTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    FlavorConfig::install(tavikoraFlavorConfig());
    ASSERT_TRUE(fake.start());
    EnvironmentConfig::install({fake.baseUrl(), Environment::prd});
    DioClient::initialize();
    DeviceInfoHelper::resetForTesting();
    credentials = std::make_unique<test::TestCredentials>();
    savedTargets = NavigationTargets::shared();
    NavigationTargets::shared() = NavigationTargets{
        [this](const MusicPlayerInitializeEvent& e) { music.push_back(e); },
        [this](const VideoPlayerInitializeFromApiEvent& e) { video.push_back(e); },
        [this](const QUrl& uri) {
          browser.push_back(uri);
          return true;
        },
    };
    router = AppRouter::createRouter();
    router->start();
    NavigationService::setRouter(router.get());
  }
  void TearDown() override {
    NavigationService::setRouter(nullptr);
    router.reset();
    NavigationTargets::shared() = savedTargets;
    credentials.reset();
    DataDirTest::TearDown();
  }

  void reset() {
    router->go(QStringLiteral("/"));
    music.clear();
    video.clear();
    browser.clear();
  }
  const RouteEntry& top() const { return *router->stack().back(); }
  // Lets pushes that were started but not awaited reach the router.
  void settle() { QCoreApplication::processEvents(); }

  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<Router> router;
  NavigationTargets savedTargets;
  std::vector<MusicPlayerInitializeEvent> music;
  std::vector<VideoPlayerInitializeFromApiEvent> video;
  std::vector<QUrl> browser;
};

MusicPlayerInitializeEvent musicEvent(QString type, qint64 id, int index, std::optional<QString> name,
                                      std::optional<QString> artist = std::nullopt) {
  return {std::move(type), id, index, std::move(name), std::move(artist)};
}

TEST_F(NavigatorsTest, linksOpenByJumpType) {
  struct Case {
    const char* jumpType;
    QString url;
    std::optional<QString> location;  // nothing: nothing is pushed
    QVariant extra;
    std::vector<MusicPlayerInitializeEvent> music;
    std::vector<VideoPlayerInitializeFromApiEvent> video;
    std::vector<QUrl> browser;
  };
  const std::vector<Case> cases = {
      // native: the five locations read their query.
      {"native", "/audio-player?albumResourceId=12", "/audio-player", {},
       {musicEvent("song_album", 12, 0, std::nullopt)}, {}, {}},
      {"native", "/audio-player?albumResourceId=12&albumResourceType=picture_book_album&albumName=%E5%84%BF%E6%AD%8C&initialIndex=3",
       "/audio-player", {}, {musicEvent("picture_book_album", 12, 3, QStringLiteral("儿歌"))}, {}, {}},
      {"native", "/audio-player?albumResourceId=abc", std::nullopt, {}, {}, {}, {}},
      {"native", "/audio-player?albumResourceId=12&initialIndex=x", "/audio-player", {},
       {musicEvent("song_album", 12, 0, std::nullopt)}, {}, {}},
      {"native", "/video-player?albumResourceId=7&albumTitle=T&initialEpisodeIndex=2", "/video-player", {}, {},
       {{"video_album", 7, "T", 2}}, {}},
      {"native", "/video-player?albumResourceId=7", "/video-player", {}, {}, {{"video_album", 7, "", std::nullopt}}, {}},
      {"native", "/video-player?albumTitle=T", std::nullopt, {}, {}, {}, {}},
      {"native", "/album-detail?resourceId=5&resourceType=picture_book_group&albumName=A", "/album-detail",
       QVariant::fromValue(AlbumDetailParams{"5", "picture_book_group", "A", std::nullopt}), {}, {}, {}},
      {"native", "/album-detail?resourceId=5&resourceType=", std::nullopt, {}, {}, {}, {}},
      {"native", "/category-detail?categoryId=c1&categoryName=N", "/category-detail",
       QVariant::fromValue(CategoryDetailParams{"c1", "N", std::nullopt}), {}, {}, {}},
      {"native", "/category-detail?categoryName=N", std::nullopt, {}, {}, {}, {}},
      {"native", "/study-plan-detail?planId=9", "/study-plan-detail", QVariant::fromValue(qint64(9)), {}, {}, {}},
      {"native", "/study-plan-detail?planId=nine", std::nullopt, {}, {}, {}, {}},
      // Any other path is pushed as it stands, query included.
      {"native", "/search?keyword=cat&page=2", "/search?keyword=cat&page=2", {}, {}, {}, {}},
      // external: the browser, http and https only.
      {"external", "https://example.com/a?b=1", std::nullopt, {}, {}, {}, {QUrl("https://example.com/a?b=1")}},
      {"external", "http://example.com/", std::nullopt, {}, {}, {}, {QUrl("http://example.com/")}},
      {"external", "javascript:alert(1)", std::nullopt, {}, {}, {}, {}},
      {"external", "file:///etc/passwd", std::nullopt, {}, {}, {}, {}},
      {"external", "ftp://example.com/f?token=s3cret", std::nullopt, {}, {}, {}, {}},
      {"external", "tavikora://open?x=1", std::nullopt, {}, {}, {}, {}},
      // none, unknown types and empty addresses do nothing.
      {"none", "/search", std::nullopt, {}, {}, {}, {}},
      {"popup", "/search", std::nullopt, {}, {}, {}, {}},
      {"native", "", std::nullopt, {}, {}, {}, {}},
  };
  test::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.jumpType) + " " + c.url.toStdString());
    reset();
    LinkNavigator::navigate(nullptr, QString::fromLatin1(c.jumpType), c.url);
    settle();
    if (c.location) {
      ASSERT_EQ(router->stack().size(), 2u);
      EXPECT_EQ(top().state.location(), *c.location);
      EXPECT_EQ(top().state.extra, c.extra);
    } else {
      EXPECT_EQ(router->stack().size(), 1u);
    }
    EXPECT_EQ(music, c.music);
    EXPECT_EQ(video, c.video);
    EXPECT_EQ(browser, c.browser);
  }
  // Refused addresses are logged without their query.
  EXPECT_FALSE(log.containing(QStringLiteral("ftp://example.com/f")).isEmpty());
  EXPECT_TRUE(log.containing(QStringLiteral("s3cret")).isEmpty());
}

TEST_F(NavigatorsTest, aWebLinkOpensTheWebPageAsAPlainPageAndWaitsForIt) {
  auto opened = LinkNavigator::navigate(nullptr, QStringLiteral("webview"), QStringLiteral("https://h.example/p?x=1"),
                                        QStringLiteral("活动"));
  settle();
  ASSERT_EQ(router->stack().size(), 2u);
  EXPECT_EQ(top().info.name, QStringLiteral("AppWebViewPage"));
  EXPECT_EQ(top().info.kind, RouteKind::Page);
  EXPECT_EQ(top().page.properties.value("url").toString(), QStringLiteral("https://h.example/p?x=1"));
  EXPECT_EQ(top().page.properties.value("title").toString(), QStringLiteral("活动"));
  EXPECT_FALSE(top().page.properties.contains("headers"));
  router->pop();
  await(std::move(opened), 1000);
}

TEST_F(NavigatorsTest, aSignedInLinkCarriesTheAccountHeadersOnlyToTheApiOrigin) {
  await(TokenStorageService::saveToken(QStringLiteral("tok-9")));
  auto opened = LinkNavigator::navigate(nullptr, QStringLiteral("auth_webview"), fake.url(QStringLiteral("/h5/vip")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return router->stack().size() == 2u; }, 3000));
  const QVariantMap headers = top().page.properties.value("headers").toMap();
  EXPECT_EQ(headers.value("token").toString(), QStringLiteral("tok-9"));
  EXPECT_EQ(headers.value("deviceId").toString(), await(DeviceInfoHelper::getDeviceId()));
  EXPECT_EQ(headers.value("v").toString(), QStringLiteral("2.5.15"));
  EXPECT_EQ(headers.value("t").toString(), QStringLiteral("windows"));
  router->pop();
  await(std::move(opened), 1000);

  // Another host gets the page, not the account.
  auto elsewhere = LinkNavigator::navigate(nullptr, QStringLiteral("auth_webview"), QStringLiteral("https://h.example/vip"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return router->stack().size() == 2u; }, 3000));
  EXPECT_EQ(top().info.name, QStringLiteral("AppWebViewPage"));
  EXPECT_FALSE(top().page.properties.contains("headers"));
  router->pop();
  await(std::move(elsewhere), 1000);
}

TEST_F(NavigatorsTest, signedOutTheLinkOpensTheSignInPageFirst) {
  // Cancelling the sign-in opens nothing.
  auto cancelled = LinkNavigator::navigate(nullptr, QStringLiteral("auth_webview"), QStringLiteral("https://h.example/vip"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return router->currentLocation() == QStringLiteral("/login"); }, 3000));
  router->pop(false);
  await(std::move(cancelled), 1000);
  EXPECT_EQ(router->stack().size(), 1u);

  // A view that went away while signing in opens nothing either.
  auto view = std::make_unique<QObject>();
  auto gone = LinkNavigator::navigate(view.get(), QStringLiteral("auth_webview"), QStringLiteral("https://h.example/vip"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return router->currentLocation() == QStringLiteral("/login"); }, 3000));
  await(TokenStorageService::saveToken(QStringLiteral("tok-2")));
  view.reset();
  router->pop(true);
  await(std::move(gone), 1000);
  EXPECT_EQ(router->stack().size(), 1u);

  // Signed in there, the page opens with the new token.
  await(TokenStorageService::deleteToken());
  auto signedIn = LinkNavigator::navigate(nullptr, QStringLiteral("auth_webview"), fake.url(QStringLiteral("/h5/vip")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return router->currentLocation() == QStringLiteral("/login"); }, 3000));
  await(TokenStorageService::saveToken(QStringLiteral("tok-3")));
  router->pop(true);
  ASSERT_TRUE(QTest::qWaitFor([this] { return top().info.name == QStringLiteral("AppWebViewPage"); }, 3000));
  EXPECT_EQ(top().page.properties.value("headers").toMap().value("token").toString(), QStringLiteral("tok-3"));
  router->pop();
  await(std::move(signedIn), 1000);
}

TEST_F(NavigatorsTest, resourcesOpenByResourceType) {
  struct Case {
    const char* type;
    std::optional<QString> location;
    QVariant extra;
    std::vector<MusicPlayerInitializeEvent> music;
    std::vector<VideoPlayerInitializeFromApiEvent> video;
  };
  const auto album = [](const char* type) {
    return QVariant::fromValue(AlbumDetailParams{"42", QString::fromLatin1(type), "书名", std::nullopt});
  };
  const std::vector<Case> cases = {
      {"picture_book_group", "/album-detail", album("picture_book_group"), {}, {}},
      {"picture_book_album", "/album-detail", album("picture_book_album"), {}, {}},
      {"download_resource_album", "/album-detail", album("download_resource_album"), {}, {}},
      {"picture_book", "/reading", QVariant::fromValue(ReadingParams{42}), {}, {}},
      {"video_album", "/video-player", {}, {}, {{"video_album", 42, "书名", std::nullopt}}},
      {"song_album", "/audio-player", {}, {musicEvent("song_album", 42, 0, QStringLiteral("书名"), QStringLiteral("作者"))}, {}},
      {"picture_chinese_book", std::nullopt, {}, {}, {}},
      {"song", std::nullopt, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    reset();
    auto task = ResourceNavigator::navigateToResource(nullptr, QStringLiteral("作者"), 42, QString::fromLatin1(c.type),
                                                      QStringLiteral("书名"), QStringLiteral("bookshelf"));
    settle();
    if (c.location) {
      ASSERT_EQ(router->stack().size(), 2u);
      EXPECT_EQ(top().state.location(), *c.location);
      EXPECT_EQ(top().state.extra, c.extra);
      router->pop();
    } else {
      EXPECT_EQ(router->stack().size(), 1u);
    }
    await(std::move(task), 1000);  // completes once the page closed
    EXPECT_EQ(music, c.music);
    EXPECT_EQ(video, c.video);
  }
}

TEST_F(NavigatorsTest, aDownloadResourceAsksForItsAddressFirst) {
  const QString path = QString::fromLatin1(ResourceNavigator::kDownloadUrlPath);
  fake.overrideRoute("GET", path, [](const FakeRequest&) {
    return FakeResponse::ok({{"resourceUrl", "https://cdn.example/doc.pdf"}});
  });
  auto task = ResourceNavigator::navigateToResource(nullptr, std::nullopt, 77, QStringLiteral("download_resource"),
                                                    QStringLiteral("练习册"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return router->stack().size() == 2u; }, 3000));
  EXPECT_EQ(top().state.location(), QStringLiteral("/pdf-viewer"));
  EXPECT_EQ(top().state.extra, QVariant::fromValue(PdfViewerPageParams{"练习册", "https://cdn.example/doc.pdf"}));
  const FakeRequest request = *fake.lastRequest(path);
  EXPECT_EQ(request.query, (QList<QPair<QString, QString>>{{"resourceType", "download_resource"}, {"resourceId", "77"}}));
  router->pop();
  await(std::move(task), 1000);

  // The membership refusal opens the membership page.
  fake.setFault(path, test::FakeFault::bodyCode(4001));
  reset();
  task = ResourceNavigator::navigateToResource(nullptr, std::nullopt, 77, QStringLiteral("download_resource"), "t");
  ASSERT_TRUE(QTest::qWaitFor([this] { return router->stack().size() == 2u; }, 3000));
  EXPECT_EQ(top().state.location(), QStringLiteral("/membership-purchase"));
  router->pop();
  await(std::move(task), 1000);

  // No address, or any other failure: nothing.
  fake.clearFaults();
  fake.overrideRoute("GET", path, [](const FakeRequest&) { return FakeResponse::ok({{"resourceUrl", ""}}); });
  await(ResourceNavigator::navigateToResource(nullptr, std::nullopt, 77, QStringLiteral("download_resource"), "t"));
  fake.setFault(path, test::FakeFault::httpStatus(500));
  await(ResourceNavigator::navigateToResource(nullptr, std::nullopt, 77, QStringLiteral("download_resource"), "t"));
  EXPECT_EQ(router->stack().size(), 1u);
}

}  // namespace
}  // namespace lk
