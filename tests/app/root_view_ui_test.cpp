// The root view loads in a real engine and window without a single QML
// warning, opens on the main scaffold, and every route's page loads cleanly;
// a 401 of the service opens the sign-in location on the root's router and
// the shown tab hears of the session change when the user comes back.
#include "app/main_scaffold/main_tab_session_refresh_listener.h"
#include "core/network/dio_client.h"
#include "core/utils/device_info_helper.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/root_view_fixture.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

class RootViewTest : public test::RootViewFixture {};

TEST_F(RootViewTest, OpensOnTheScaffoldWithoutQmlWarnings) {
  mount(QSize(1280, 720));
  ASSERT_EQ(window->contentItem()->childItems().size(), 1);
  EXPECT_EQ(window->contentItem()->childItems().first()->width(), 1280);
  EXPECT_EQ(router().currentLocation(), "/");
  ASSERT_TRUE(scaffold());
  EXPECT_EQ(scaffold()->currentTab(), TabType::bookshelf);
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(RootViewTest, EveryRoutesPageLoadsWithoutAWarning) {
  mount(QSize(375, 812));
  const QStringList locations = {
      "/",  "/?tab=studyPlan", "/system-settings", "/profile", "/study-plan", "/study-circle", "/my-bookshelf",
      "/vocabulary", "/login", "/membership-purchase", "/search", "/word-notebook", "/word-book-select",
      "/word-book-search", "/word-learning", "/free-practice-word-selection", "/free-practice-list-review",
      "/free-practice-completion", "/free-practice-dictation", "/free-practice-portable-listening",
      "/free-practice-follow-compare", "/free-practice-choice", "/free-practice-spelling", "/search-result?keyword=cat",
      "/picture-library", "/bookshelf-catalog", "/category-detail", "/album-detail", "/audio-player", "/video-player",
      "/study-plan-detail", "/create-study-plan", "/daily-tasks", "/album-select", "/selectable-album-search",
      "/group-albums", "/reading", "/pdf-viewer", "/personal-info"};
  for (const QString& location : locations) {
    router().go(location);
    QTest::qWait(30);
    ASSERT_TRUE(topPage()) << location.toStdString();
    EXPECT_TRUE(guard.warnings().isEmpty()) << location.toStdString() << ": " << guard.joined().toStdString();
  }
  // Pushed over the scaffold, with their transitions.
  router().go("/");
  for (const QString& location : {QStringLiteral("/login"), QStringLiteral("/reading"), QStringLiteral("/search")}) {
    auto pending = router().push(location);
    settle(400);
    router().pop();
    settle(350);
  }
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(RootViewTest, AnExpiredSessionOpensTheSignInLocationAndTheTabRefreshesOnReturn) {
  QTemporaryDir data;
  qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
  test::FakeService fake;
  ASSERT_TRUE(fake.start());
  DeviceInfoHelper::resetForTesting();
  test::TestCredentials credentials;
  test::await(TokenStorageService::saveToken(QStringLiteral("tok-1")));
  mount(QSize(375, 812));
  MainTabSessionRefreshListener listener;
  listener.setNotifier(scaffold()->refreshController().listenableFor(TabType::bookshelf));
  std::vector<int> refreshed;
  QObject::connect(&listener, &MainTabSessionRefreshListener::refresh, [&](int revision, int) { refreshed.push_back(revision); });

  auto client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
  fake.setFault(test::FakeFault::bodyCode(401).times(1));
  EXPECT_THROW(test::await(client->get(QStringLiteral("/v2/resource/list"))), HttpException);
  settle();
  ASSERT_EQ(router().stack().size(), 2u);
  EXPECT_EQ(router().currentLocation(), "/login");
  EXPECT_EQ(topPage()->objectName(), "loginPage");
  EXPECT_TRUE(scaffold()->covered());

  router().pop(true);
  settle();
  ASSERT_EQ(refreshed.size(), 1u);
  EXPECT_EQ(refreshed[0], AuthSessionService::instance().authSessionRevision());
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
  unmount();
  test::removeFromEnvironment("TAVIKORA_DATA_DIR");
}

}  // namespace
}  // namespace lk
