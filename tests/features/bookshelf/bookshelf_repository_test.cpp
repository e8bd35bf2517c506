// The catalogue repository against the fake service over loopback, through the
// configured API client: what each operation sends, how each answer shape is
// read, and what each failure gives the caller.
#include <gtest/gtest.h>

#include <QTcpServer>

#include "core/network/dio_client.h"
#include "core/services/auth_session_service.h"
#include "features/bookshelf/data/repositories/bookshelf_repository_impl.h"
#include "features/bookshelf/domain/usecases/get_album_books_use_case.h"
#include "features/bookshelf/domain/usecases/get_category_detail_use_case.h"
#include "features/bookshelf/domain/usecases/get_picture_library_catalog_use_case.h"
#include "features/bookshelf/domain/usecases/get_resource_info_use_case.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/repository_outcome.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

using test::await;
using test::discard;
using test::envelope;
using test::FakeFault;
using test::FakeRequest;
using test::FakeResponder;
using test::FakeResponse;
using test::Outcome;
using test::outcomeOf;

class BookshelfRepositoryTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    repository = std::make_shared<BookshelfRepositoryImpl>(BookshelfApi(*client));
  }

  void TearDown() override {
    repository.reset();
    client.reset();
    credentials.reset();
    DataDirTest::TearDown();
  }

  void answer(const QString& path, const Json& body) {
    fake.overrideRoute(QStringLiteral("POST"), path, [body](const FakeRequest&) { return FakeResponse::json(body); });
  }

  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::shared_ptr<BookshelfRepositoryImpl> repository;
};

// g++ 12 takes the move of an empty optional<QString> into a coroutine for a read of
// uninitialised memory once this file is inlined among others; the optional is empty.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
TEST_F(BookshelfRepositoryTest, EachOperationPostsItsBodyWithKeysInOrderAndNoQuery) {
  struct Case {
    const char* name;
    std::function<QCoro::Task<void>()> call;
    QString path;
    std::string body;
  };
  const auto albumBooks = std::make_shared<GetAlbumBooksUseCase>(repository);
  const auto categoryDetail = std::make_shared<GetCategoryDetailUseCase>(repository);
  const auto resourceInfo = std::make_shared<GetResourceInfoUseCase>(repository);
  const auto catalogue = std::make_shared<GetPictureLibraryCatalogUseCase>(repository);
  const QString albums = QStringLiteral("/v2/resource/getAlbumBooks");
  const Case cases[] = {
      {"album", [&] { return discard(albumBooks->call(QStringLiteral("201"), "picture_book_album", {}, 2)); }, albums,
       R"({"albumId":201,"albumType":"picture_book_album","pageNo":2,"pageSize":30})"},
      {"group only", [&] { return discard(albumBooks->call({}, "picture_book_album", QStringLiteral("301"), 1)); },
       albums, R"({"groupId":301,"albumType":"picture_book_album","pageNo":1,"pageSize":30})"},
      {"album and group",
       [&] { return discard(repository->getAlbumBooks("202", "picture_book_album", 1, 20, QStringLiteral("301"))); },
       albums, R"({"albumId":202,"groupId":301,"albumType":"picture_book_album","pageNo":1,"pageSize":20})"},
      {"neither", [&] { return discard(repository->getAlbumBooks({}, "picture_book_album", 1, 30)); }, albums,
       R"({"albumType":"picture_book_album","pageNo":1,"pageSize":30})"},
      {"resource info", [&] { return discard(resourceInfo->call("301", "picture_book_group")); },
       "/v2/resource/getResourceInfo", R"({"resourceId":301,"resourceType":"picture_book_group"})"},
      {"category", [&] { return discard(categoryDetail->call(1, 20, "picture_book")); },
       "/v2/resource/getCategoryDetail", R"({"resourceType":"picture_book","pageNo":1,"pageSize":20})"},
      {"sub category", [&] { return discard(categoryDetail->call(1, 1, "picture_book", QStringLiteral("102"))); },
       "/v2/resource/getCategoryDetail",
       R"({"resourceType":"picture_book","pageNo":1,"pageSize":1,"subCategoryId":102})"},
      {"catalogue", [&] { return discard(catalogue->call("picture_chinese_book")); },
       "/v2/resource/getPictureBookCatalog", R"({"resourceType":"picture_chinese_book"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake.clearLog();
    (void)outcomeOf(c.call());  // a refused answer of the sample does not matter here
    ASSERT_EQ(fake.requestCount(), 1);
    const FakeRequest request = *fake.lastRequest();
    EXPECT_EQ(request.method, QStringLiteral("POST"));
    EXPECT_EQ(request.path, c.path);
    EXPECT_TRUE(request.query.isEmpty());
    EXPECT_EQ(request.body.toStdString(), c.body);
    EXPECT_EQ(request.header(QStringLiteral("Content-Type")), QStringLiteral("application/json"));
  }
}
#pragma GCC diagnostic pop

TEST_F(BookshelfRepositoryTest, ReadsTheSampleCatalogueIntoTheRecords) {
  const auto category = await(repository->getCategoryDetail(1, 20, "picture_book"));
  EXPECT_EQ(category.resourceType, QStringLiteral("picture_book"));
  EXPECT_EQ(category.categoryCode, QStringLiteral("picture_book"));
  EXPECT_EQ(category.categoryName, QStringLiteral("绘本"));
  ASSERT_EQ(category.subCategories.size(), 3u);
  EXPECT_EQ(category.subCategories[0], (BookSubCategory{"101", "A级", QStringLiteral("level_a"),
                                                        fake.url("/sample/icons/sub_level_a.png"), std::nullopt}));
  EXPECT_EQ(category.books.size(), 20u);
  EXPECT_EQ(category.pageNo, 1);
  EXPECT_EQ(category.total, 24);
  EXPECT_TRUE(category.hasMore);
  const Book& group = category.books[0];
  EXPECT_EQ(group.identityKey(), QStringLiteral("picture_book_group:301"));
  EXPECT_EQ(group.resourceTypeDesc, QStringLiteral("绘本合集"));
  ASSERT_EQ(group.children.size(), 2u);
  EXPECT_EQ(group.children[1].identityKey(), QStringLiteral("picture_book_album:202"));
  EXPECT_EQ(group.readCount, std::nullopt);

  const auto page = await(repository->getAlbumBooks(QStringLiteral("201"), "picture_book_album", 1, 30));
  EXPECT_EQ(page.books.size(), 6u);
  EXPECT_EQ(page.total, 6);
  EXPECT_FALSE(page.hasMore);
  EXPECT_EQ(page.books[0].title, QStringLiteral("Sam and the Red Kite"));
  EXPECT_EQ(page.books[0].cover, fake.url("/sample/covers/picture_book_1001.png"));
  EXPECT_EQ(page.books[0].readCount, (1001 * 7) % 23);
  EXPECT_TRUE(page.books[0].children.empty());
  EXPECT_EQ(await(repository->getAlbumBooks({}, "picture_book_album", 1, 30, QStringLiteral("301"))).total, 12);

  const auto info = await(repository->getResourceInfo("301", "picture_book_group"));
  EXPECT_EQ(info.name, QStringLiteral("分级阅读 Level A"));
  EXPECT_EQ(info.author, QStringLiteral("岫禾编辑部"));
  EXPECT_EQ(info.inBookshelf, false);
  ASSERT_EQ(info.albums.size(), 2u);
  EXPECT_EQ(info.albums[0], (BookSubCategory{"201", "Level A · 第一辑", std::nullopt,
                                             fake.url("/sample/covers/picture_book_album_201.png"), true}));
  EXPECT_EQ(info.albums[1].inBookshelf, false);

  const auto items = await(repository->getPictureBookCatalog("picture_book"));
  ASSERT_EQ(items.size(), 4u);
  EXPECT_TRUE(items[0].isGroup());
  EXPECT_EQ(items[3].identityKey(), QStringLiteral("picture_book_album:205"));
}

TEST_F(BookshelfRepositoryTest, ReadsTheEdgeShapesOfTheAnswers) {
  // Accepted on `success` alone, whatever the code; no bookList is the empty page.
  answer("/v2/resource/getCategoryDetail",
         envelope(true, 500, "ok",
                  {{"categoryInfo", {{"id", 1}, {"categoryCode", "cartoon"}, {"categoryName", "动画"}}}}));
  const auto empty = await(repository->getCategoryDetail(3, 20, "cartoon"));
  EXPECT_EQ(empty, (CategoryDetailResult{"cartoon", "动画", "cartoon", {}, {}, 1, 0, false}));

  // Only groups and albums with an id of at least 1, each once, in the answer's order.
  answer(
      "/v2/resource/getPictureBookCatalog",
      envelope(true, 200, "ok",
               {{"items", Json::array({{{"resourceId", 5}, {"resourceType", "picture_book_group"}, {"title", "g"}},
                                       {{"resourceId", 5}, {"resourceType", "picture_book_album"}, {"title", "a"}},
                                       {{"resourceId", 5.0}, {"resourceType", "picture_book_group"}, {"title", "g2"}},
                                       {{"resourceId", 7}, {"resourceType", "picture_book"}, {"title", "b"}},
                                       {{"resourceId", 0}, {"resourceType", "picture_book_album"}, {"title", "z"}}})},
                {"total", 5}}));
  const auto items = await(repository->getPictureBookCatalog("picture_book"));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], (PictureLibraryItemEntity{5, "picture_book_group", "g", std::nullopt}));
  EXPECT_EQ(items[1].identityKey(), QStringLiteral("picture_book_album:5"));

  // No shelf status: none in the result.
  answer("/v2/resource/getResourceInfo",
         envelope(true, 200, "ok", {{"resourceInfo", {{"id", 9}, {"name", "Album"}}}, {"albumList", nullptr}}));
  const auto info = await(repository->getResourceInfo("9", "picture_book_album"));
  EXPECT_EQ(info, (ResourceInfoResult{"Album", std::nullopt, std::nullopt, {}, std::nullopt}));
}

TEST_F(BookshelfRepositoryTest, EachFailureReachesTheCallerWithItsText) {
  struct Operation {
    const char* name;
    QString path;
    std::function<QCoro::Task<void>()> call;
    QString prefix;
    Json valid;     // a result that reads
    Json mistyped;  // a result with a value of another kind
    const char* mistypedPath;
  };
  const Operation operations[] = {
      {"album books",
       "/v2/resource/getAlbumBooks",
       [&] { return discard(repository->getAlbumBooks("201", "picture_book_album", 1, 30)); },
       "获取绘本列表失败: ",
       {{"pageNo", 1}, {"pageSize", 30}, {"total", 0}, {"hasMore", false}},
       {{"pageNo", "1"}, {"pageSize", 30}, {"total", 0}, {"hasMore", false}},
       "result.pageNo"},
      {"resource info",
       "/v2/resource/getResourceInfo",
       [&] { return discard(repository->getResourceInfo("301", "picture_book_group")); },
       "获取资源详情失败: ",
       {{"resourceInfo", {{"id", 1}, {"name", "n"}}}},
       {{"resourceInfo", {{"id", "1"}, {"name", "n"}}}},
       "result.resourceInfo.id"},
      {"category",
       "/v2/resource/getCategoryDetail",
       [&] { return discard(repository->getCategoryDetail(1, 20, "picture_book")); },
       "获取分类详情失败: ",
       {{"categoryInfo", {{"id", 1}, {"categoryCode", "c"}, {"categoryName", "n"}}}},
       {{"categoryInfo", {{"id", 1}, {"categoryCode", 7}, {"categoryName", "n"}}}},
       "result.categoryInfo.categoryCode"},
      {"catalogue",
       "/v2/resource/getPictureBookCatalog",
       [&] { return discard(repository->getPictureBookCatalog("picture_book")); },
       "获取绘本馆目录失败: ",
       {{"items", Json::array()}, {"total", 0}},
       {{"items", Json::object()}, {"total", 0}},
       "result.items"},
  };
  for (const auto& op : operations) {
    SCOPED_TRACE(op.name);
    struct Failure {
      const char* name;
      std::function<void()> arrange;
      Outcome expected;
    };
    const Failure failures[] = {
        {"refused",
         [&] { answer(op.path, envelope(false, 200, "服务繁忙", op.valid)); },
         {"exception", op.prefix + "服务繁忙"}},
        {"no result",
         [&] { answer(op.path, envelope(true, 200, "success", nullptr)); },
         {"exception", op.prefix + "success"}},
        {"mistyped result",
         [&] { answer(op.path, envelope(true, 200, "ok", op.mistyped)); },
         {"read", op.mistypedPath}},
        {"mistyped envelope",
         [&] {
           answer(op.path, Json{{"code", 200}, {"msg", "ok"}, {"success", "true"}, {"systemTime", 1}});
         },
         {"read", "success"}},
        {"body code 401",
         [&] { fake.setFault(op.path, FakeFault::bodyCode(401)); },
         {"http badResponse", "资源暂不可用，请稍后重试"}},
        {"body code 4001",
         [&] { fake.setFault(op.path, FakeFault::bodyCode(4001)); },
         {"http badResponse", "需要会员权限"}},
        {"session changed meanwhile",
         [&] {
           const Json body = envelope(true, 200, "ok", op.valid);
           fake.overrideRouteAsync("POST", op.path, [body](const FakeRequest&, FakeResponder respond) {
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

    // An error status passes through as the transport error it is.
    fake.routes() = test::FakeRouteTable::defaults();
    fake.setFault(op.path, FakeFault::httpStatus(500));
    try {
      await(op.call());
      ADD_FAILURE() << "succeeded";
    } catch (const HttpException& e) {
      EXPECT_EQ(e.kind(), HttpException::Kind::BadResponse);
      EXPECT_EQ(e.response()->statusCode, 500);
    }
    fake.clearFaults();
  }
}

TEST_F(BookshelfRepositoryTest, AnUnreachableServiceIsAConnectionError) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const QString address = QStringLiteral("http://127.0.0.1:%1/l-k-prd").arg(closed.serverPort());
  closed.close();
  auto offline = DioClient::createApiClient(address, QStringLiteral("2.5.15"));
  BookshelfRepositoryImpl unreachable{BookshelfApi(*offline)};
  EXPECT_EQ(outcomeOf(discard(unreachable.getCategoryDetail(1, 20, "picture_book"))).kind, "http connectionError");
}

TEST_F(BookshelfRepositoryTest, AnIdThatIsNotADecimalIntegerFailsBeforeAnythingIsSent) {
  const std::function<QCoro::Task<void>()> calls[] = {
      [&] { return discard(repository->getAlbumBooks("12a", "picture_book_album", 1, 30)); },
      [&] { return discard(repository->getAlbumBooks({}, "picture_book_album", 1, 30, QStringLiteral("x"))); },
      [&] { return discard(repository->getResourceInfo("", "picture_book_group")); },
      [&] { return discard(repository->getCategoryDetail(1, 20, "picture_book", QStringLiteral("1.5"))); },
  };
  for (const auto& call : calls) EXPECT_EQ(outcomeOf(call()).kind, "format");
  EXPECT_EQ(fake.requestCount(), 0);
}

}  // namespace
}  // namespace lk
