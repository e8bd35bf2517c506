// The shelf repository against the fake service over loopback, through the
// configured API client: what each operation sends, what the sample shelf
// answers as add and remove change it, and what each failure gives the caller.
#include "tests/support/stub_routes.h"
#include <gtest/gtest.h>

#include <QTest>

#include "core/network/dio_client.h"
#include "core/network/navigation_service.h"
#include "core/services/auth_session_service.h"
#include "features/my_bookshelf/data/repositories/my_bookshelf_repository_impl.h"
#include "features/my_bookshelf/domain/usecases/get_my_bookshelf_list_use_case.h"
#include "features/my_bookshelf/domain/usecases/remove_my_bookshelf_item_use_case.h"
#include "platform/router/router.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_credentials.h"
#include "tests/support/repository_outcome.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

using test::await;
using test::FakeFault;
using test::FakeRequest;
using test::FakeResponder;
using test::FakeResponse;
using test::Outcome;
using test::outcomeOf;
using test::discard;
using test::envelope;

using test::stubRoute;

class MyBookshelfRepositoryTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    await(TokenStorageService::saveToken(QStringLiteral("tok-1")));
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    repository = std::make_shared<MyBookshelfRepositoryImpl>(MyBookshelfApi(*client));
    Router::Config config;
    config.routes = {stubRoute("/"), stubRoute("/login")};
    router = std::make_unique<Router>(config);
    router->start();
    NavigationService::setRouter(router.get());
  }

  void TearDown() override {
    while (router->canPop()) router->pop(true);  // ends a sign-in handling a test started
    QCoreApplication::processEvents();
    NavigationService::setRouter(nullptr);
    router.reset();
    repository.reset();
    client.reset();
    credentials.reset();
    DataDirTest::TearDown();
  }

  void answer(const QString& method, const QString& path, const Json& body) {
    fake.overrideRoute(method, path, [body](const FakeRequest&) { return FakeResponse::json(body); });
  }

  QStringList shelfKeys() {
    QStringList keys;
    for (const auto& book : await(repository->getList(1, 20)).first) keys << book.identityKey();
    return keys;
  }

  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::shared_ptr<MyBookshelfRepositoryImpl> repository;
  std::unique_ptr<Router> router;
};

TEST_F(MyBookshelfRepositoryTest, EachOperationSendsItsQueryOrBody) {
  struct Case {
    const char* name;
    std::function<QCoro::Task<void>()> call;
    QString method;
    QString path;
    QList<QPair<QString, QString>> query;
    std::string body;
  };
  const auto list = std::make_shared<GetMyBookshelfListUseCase>(repository);
  const auto remove = std::make_shared<RemoveMyBookshelfItemUseCase>(repository);
  const Case cases[] = {
      {"list", [&] { return discard(list->call(2)); }, "GET", "/v2/my-bookshelf/list",
       {{"page", "2"}, {"pageSize", "20"}}, ""},
      {"home section", [&] { return discard(repository->getList(1, 10)); }, "GET", "/v2/my-bookshelf/list",
       {{"page", "1"}, {"pageSize", "10"}}, ""},
      {"check", [&] { return discard(repository->checkInBookshelf("song_album", 401)); }, "GET",
       "/v2/my-bookshelf/check", {{"resourceType", "song_album"}, {"resourceId", "401"}}, ""},
      {"add", [&] { return repository->addToBookshelf("video_album", 502); }, "POST", "/v2/my-bookshelf/add", {},
       R"({"resourceType":"video_album","resourceId":502})"},
      {"remove", [&] { return remove->call("video_album", 502); }, "POST", "/v2/my-bookshelf/remove", {},
       R"({"resourceType":"video_album","resourceId":502})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake.clearLog();
    EXPECT_EQ(outcomeOf(c.call()).kind, "ok");
    ASSERT_EQ(fake.requestCount(), 1);
    const FakeRequest request = *fake.lastRequest();
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.path, c.path);
    EXPECT_EQ(request.query, c.query);
    EXPECT_EQ(request.body.toStdString(), c.body);
    EXPECT_EQ(request.header(QStringLiteral("token")), QStringLiteral("tok-1"));
  }
}

TEST_F(MyBookshelfRepositoryTest, AddAndRemoveChangeWhatListAndCheckAnswer) {
  const QStringList initial = shelfKeys();
  ASSERT_EQ(initial.size(), 20);
  EXPECT_EQ(initial.mid(0, 3), (QStringList{"picture_book_album:201", "song_album:401", "video_album:501"}));
  EXPECT_FALSE(await(repository->checkInBookshelf("picture_book_group", 301)));

  await(repository->addToBookshelf("picture_book_group", 301));
  EXPECT_TRUE(await(repository->checkInBookshelf("picture_book_group", 301)));
  const auto [books, hasMore] = await(repository->getList(1, 2));
  EXPECT_TRUE(hasMore);
  ASSERT_EQ(books.size(), 2u);
  const Book& group = books[0];
  EXPECT_EQ(group.identityKey(), QStringLiteral("picture_book_group:301"));
  EXPECT_TRUE(group.isNew);
  EXPECT_EQ(group.cover, fake.url("/sample/covers/picture_book_group_301.png"));
  EXPECT_EQ(group.resourceTypeDesc, QStringLiteral("绘本合集"));
  ASSERT_EQ(group.children.size(), 2u);
  EXPECT_EQ(group.children[0].identityKey(), QStringLiteral("picture_book_album:201"));
  EXPECT_FALSE(books[1].isNew);

  await(repository->removeFromBookshelf("picture_book_group", 301));
  EXPECT_FALSE(await(repository->checkInBookshelf("picture_book_group", 301)));
  EXPECT_EQ(shelfKeys(), initial);
  const auto [lastPage, more] = await(repository->getList(2, 20));
  EXPECT_EQ(lastPage.size(), 3u);
  EXPECT_FALSE(more);
}

TEST_F(MyBookshelfRepositoryTest, ReadsTheEdgeShapesOfTheAnswers) {
  answer("GET", "/v2/my-bookshelf/list", envelope(true, 200, "ok", {{"content", Json::array()}}));
  const auto [books, hasMore] = await(repository->getList(1, 20));
  EXPECT_TRUE(books.empty());
  EXPECT_FALSE(hasMore);

  answer("GET", "/v2/my-bookshelf/list",
         envelope(true, 200, "ok",
                  {{"content", Json::array({{{"id", 3.0}, {"title", "t"}, {"resourceType", "picture_book"}}})},
                   {"hasMore", true}}));
  Book bare;
  bare.id = 3;
  bare.title = QStringLiteral("t");
  bare.resourceType = QStringLiteral("picture_book");
  EXPECT_EQ(await(repository->getList(1, 20)), (std::pair{std::vector<Book>{bare}, true}));

  // Only `success` and `result` decide; the code is not consulted.
  answer("GET", "/v2/my-bookshelf/check", envelope(true, 500, "ok", true));
  EXPECT_TRUE(await(repository->checkInBookshelf("song_album", 401)));
  answer("GET", "/v2/my-bookshelf/check", envelope(true, 200, "ok", false));
  EXPECT_FALSE(await(repository->checkInBookshelf("song_album", 401)));
}

TEST_F(MyBookshelfRepositoryTest, EachFailureReachesTheCallerWithItsText) {
  struct Operation {
    const char* name;
    QString method;
    QString path;
    std::function<QCoro::Task<void>()> call;
    Json valid;
    Outcome noResult;  // success true, result null
    Json mistyped;
    Outcome onMistyped;
  };
  const Outcome ok{"ok", {}};
  const Operation operations[] = {
      {"list", "GET", "/v2/my-bookshelf/list", [&] { return discard(repository->getList(1, 20)); },
       {{"content", Json::array()}}, {"format", "书架列表响应缺少数据"}, {{"content", Json::object()}},
       {"read", "result.content"}},
      {"check", "GET", "/v2/my-bookshelf/check",
       [&] { return discard(repository->checkInBookshelf("song_album", 401)); }, true, {"exception", "success"}, "yes",
       {"read", "result"}},
      {"add", "POST", "/v2/my-bookshelf/add", [&] { return repository->addToBookshelf("video_album", 502); }, nullptr,
       ok, "anything", ok},
      {"remove", "POST", "/v2/my-bookshelf/remove", [&] { return repository->removeFromBookshelf("video_album", 501); },
       nullptr, ok, Json::array(), ok},
  };
  for (const auto& op : operations) {
    SCOPED_TRACE(op.name);
    struct Failure {
      const char* name;
      std::function<void()> arrange;
      Outcome expected;
    };
    const Failure failures[] = {
        {"refused with code 200", [&] { answer(op.method, op.path, envelope(false, 200, "资源不存在", op.valid)); },
         {"exception", "资源不存在"}},
        {"no result", [&] { answer(op.method, op.path, envelope(true, 200, "success", nullptr)); }, op.noResult},
        {"mistyped result", [&] { answer(op.method, op.path, envelope(true, 200, "ok", op.mistyped)); }, op.onMistyped},
        {"mistyped envelope",
         [&] { answer(op.method, op.path, Json{{"code", 200}, {"msg", 1}, {"success", true}, {"systemTime", 1}}); },
         {"read", "msg"}},
        {"body code 4001", [&] { fake.setFault(op.path, FakeFault::bodyCode(4001)); },
         {"http badResponse", "需要会员权限"}},
        {"session changed meanwhile",
         [&] {
           const Json body = envelope(true, 200, "ok", op.valid);
           fake.overrideRouteAsync(op.method, op.path, [body](const FakeRequest&, FakeResponder respond) {
             AuthSessionService::instance().notifySignedIn();
             respond(FakeResponse::json(body));
           });
         },
         {"session changed", "登录会话已变化"}},
    };
    for (const auto& f : failures) {
      SCOPED_TRACE(f.name);
      fake.routes() = test::FakeRouteTable::defaults();
      fake.clearFaults();
      f.arrange();
      EXPECT_EQ(outcomeOf(op.call()), f.expected);
    }
    fake.clearFaults();
  }
}

TEST_F(MyBookshelfRepositoryTest, ABodyCode401IsRefusedAndStartsTheSignInHandling) {
  fake.setFault(FakeFault::bodyCode(401).times(1));
  EXPECT_EQ(outcomeOf(discard(repository->getList(1, 20))), (Outcome{"http badResponse", "未授权，请先登录"}));
  // The shelf requests are not anonymous: the credentials are voided and the sign-in page opens.
  ASSERT_TRUE(QTest::qWaitFor([&] { return router->stack().size() == 2; }, 5000));
  EXPECT_EQ(router->stack().back()->info.location, QStringLiteral("/login"));
  EXPECT_EQ(await(TokenStorageService::getToken()), std::nullopt);
}

TEST_F(MyBookshelfRepositoryTest, AnErrorStatusPassesThroughAsTheTransportError) {
  fake.setFault(QStringLiteral("/v2/my-bookshelf/check"), FakeFault::httpStatus(503));
  try {
    await(repository->checkInBookshelf("song_album", 401));
    ADD_FAILURE() << "succeeded";
  } catch (const HttpException& e) {
    EXPECT_EQ(e.kind(), HttpException::Kind::BadResponse);
    EXPECT_EQ(e.response()->statusCode, 503);
  }
}

}  // namespace
}  // namespace lk
