// Opening resource cards from the bookshelf: web links, a group's album on one
// of its sub-albums, the general resource navigation, and the message for what
// cannot be opened — over the app's route table on a headless router.
#include "app/routes/app_router.h"
#include "core/analytics/analytics_service.h"
#include "core/config/environment_config.h"
#include "core/network/dio_client.h"
#include "core/network/navigation_service.h"
#include "features/bookshelf/presentation/book_view_data.h"
#include "features/bookshelf/presentation/bookshelf_resource_navigation.h"
#include "features/bookshelf/presentation/pages/album_detail_params.h"
#include "features/reading/presentation/reading_params.h"
#include "main_tavikora.h"
#include "core/analytics/umeng_analytics_provider.h"
#include "platform/channel/method_channel.h"
#include "platform/router/router.h"
#include "shared/widgets/snack_bar_messenger.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QTest>
#include <gtest/gtest.h>

namespace lk {
namespace {

Book card(qint64 id, QString type, QString jumpType = QStringLiteral("native"),
          std::optional<JumpInfo> jump = std::nullopt) {
  Book book;
  book.id = id;
  book.title = QStringLiteral("书%1").arg(id);
  book.resourceType = std::move(type);
  book.jumpType = std::move(jumpType);
  book.jumpInfo = std::move(jump);
  return book;
}

class BookshelfResourceNavigationTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    FlavorConfig::install(tavikoraFlavorConfig());
    ASSERT_TRUE(fake.start());
    EnvironmentConfig::install({fake.baseUrl(), Environment::prd});
    DioClient::initialize();
    credentials = std::make_unique<test::TestCredentials>();
    // Analytics forwards to a channel that records the resource clicks.
    AnalyticsService::resetForTesting();
    AnalyticsService::instance().setChannels(&channels);
    channels.setHandler(kAnalyticsChannelName, [this](const MethodCall& call, std::shared_ptr<MethodReply> reply) {
      if (call.method != QLatin1String("initialize")) analytics.push_back(call);
      reply->success();
    });
    test::await(AnalyticsService::instance().initialize(FlavorConfig::instance().analytics));
    router = AppRouter::createRouter();
    router->start();
    NavigationService::setRouter(router.get());
  }
  void TearDown() override {
    NavigationService::setRouter(nullptr);
    router.reset();
    AnalyticsService::resetForTesting();
    credentials.reset();
    DataDirTest::TearDown();
  }

  // Opens `book`; afterwards the router shows what it pushed (or nothing).
  void open(const Book& book, std::optional<Book> parent = std::nullopt,
            std::optional<QString> source = std::nullopt) {
    router->go(QStringLiteral("/"));
    QTest::qWait(20);
    analytics.clear();
    snackBefore = SnackBarMessenger::instance().revision();
    pending = BookshelfResourceNavigation::open(nullptr, book, std::move(parent), std::move(source));
    QCoreApplication::processEvents();
    QTest::qWait(20);
  }
  const RouteEntry& top() const { return *router->stack().back(); }
  bool showedUnavailable() const {
    return SnackBarMessenger::instance().revision() > snackBefore &&
           SnackBarMessenger::instance().text() == QStringLiteral("该资源暂不可用") &&
           SnackBarMessenger::instance().durationMs() == 4000;
  }
  int resourceClicks() const {
    int clicks = 0;
    for (const MethodCall& call : analytics)
      if (call.method == QLatin1String("onEvent") &&
          call.argument.toMap().value("event").toString() == QStringLiteral("resource_click"))
        ++clicks;
    return clicks;
  }
  // The source page of the last click.
  QString lastClickSource() const {
    return analytics.empty() ? QString()
                             : analytics.back().argument.toMap().value("properties").toMap().value("source_page").toString();
  }

  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  MethodChannelRegistry channels;
  std::vector<MethodCall> analytics;
  std::unique_ptr<Router> router;
  QCoro::Task<> pending;
  int snackBefore = 0;
};

TEST_F(BookshelfResourceNavigationTest, UnusableLinksAndUnknownJumpTypesShowTheMessageAndReportNothing) {
  const std::vector<Book> cards = {
      card(1, "picture_book", "jumpOut", JumpInfo{"ftp://h.example/a", false, std::nullopt}),
      card(2, "picture_book", "jumpOut", JumpInfo{"/relative/page", false, std::nullopt}),
      card(3, "picture_book", "jumpOut", JumpInfo{"https:///no-host", false, std::nullopt}),
      card(4, "picture_book", "jumpOut", std::nullopt),
      card(5, "picture_book", ""),
      card(6, "picture_book", "miniProgram"),
  };
  for (const Book& book : cards) {
    SCOPED_TRACE(book.id);
    open(book);
    EXPECT_TRUE(showedUnavailable());
    EXPECT_EQ(router->stack().size(), 1u);
    EXPECT_EQ(resourceClicks(), 0);
  }
}

TEST_F(BookshelfResourceNavigationTest, AWebLinkReportsTheClickAndOpensTheWebPageTitled) {
  open(card(7, "picture_book", "jumpOut", JumpInfo{"https://h.example/act", false, QStringLiteral("活动页")}));
  ASSERT_EQ(router->stack().size(), 2u);
  EXPECT_EQ(top().info.name, QStringLiteral("AppWebViewPage"));
  EXPECT_EQ(top().page.properties.value("url").toString(), QStringLiteral("https://h.example/act"));
  EXPECT_EQ(top().page.properties.value("title").toString(), QStringLiteral("活动页"));
  EXPECT_EQ(resourceClicks(), 1);
  EXPECT_EQ(lastClickSource(), QStringLiteral("bookshelf"));
  router->pop();
  test::await(std::move(pending), 2000);

  // Without a title of its own the book's title is used.
  open(card(8, "picture_book", "jumpOut", JumpInfo{"http://h.example/b", false, std::nullopt}));
  ASSERT_EQ(router->stack().size(), 2u);
  EXPECT_EQ(top().page.properties.value("title").toString(), QStringLiteral("书8"));
  router->pop();

  // A link that needs the account asks for sign-in first when signed out.
  open(card(9, "picture_book", "jumpOut", JumpInfo{"https://h.example/vip", true, std::nullopt}));
  ASSERT_TRUE(QTest::qWaitFor([this] { return router->currentLocation() == QStringLiteral("/login"); }, 3000));
}

TEST_F(BookshelfResourceNavigationTest, NativeCardsOpenTheirPages) {
  const Book group = card(30, "picture_book_group");
  open(card(31, "picture_book_album"), group);
  ASSERT_EQ(router->stack().size(), 2u);
  EXPECT_EQ(top().state.path(), QStringLiteral("/album-detail"));
  EXPECT_EQ(top().state.extra, QVariant::fromValue(AlbumDetailParams{"30", "picture_book_group", "书30", "31"}));
  EXPECT_EQ(resourceClicks(), 1);

  // The same card without its group opens its own album page.
  open(card(31, "picture_book_album"), std::nullopt, QStringLiteral("my_bookshelf"));
  ASSERT_EQ(router->stack().size(), 2u);
  EXPECT_EQ(top().state.extra, QVariant::fromValue(AlbumDetailParams{"31", "picture_book_album", "书31", std::nullopt}));
  EXPECT_EQ(resourceClicks(), 1);
  EXPECT_EQ(lastClickSource(), QStringLiteral("my_bookshelf"));

  open(card(42, "picture_book"));
  ASSERT_EQ(router->stack().size(), 2u);
  EXPECT_EQ(top().state.path(), QStringLiteral("/reading"));
  EXPECT_EQ(top().state.extra, QVariant::fromValue(ReadingParams{42}));

  // An unknown type does nothing once the click is reported.
  open(card(50, "hologram"));
  EXPECT_EQ(router->stack().size(), 1u);
  EXPECT_EQ(resourceClicks(), 1);
  EXPECT_FALSE(showedUnavailable());
}

TEST(BookViewDataTest, ABookSurvivesTheTripThroughQml) {
  Book book = card(5, "picture_book_group", "jumpOut", JumpInfo{"https://h/x", true, QStringLiteral("T")});
  book.cover = QStringLiteral("https://h/c.png");
  book.author = QStringLiteral("作者");
  book.resourceTypeDesc = QString();
  book.readCount = 3;
  book.children = {card(6, "picture_book_album")};
  const QVariantMap map = BookViewData::toVariant(book);
  EXPECT_FALSE(map.contains("description"));
  EXPECT_EQ(map.value("identityKey").toString(), QStringLiteral("picture_book_group:5"));
  EXPECT_EQ(BookViewData::fromVariant(map), book);
}

}  // namespace
}  // namespace lk
