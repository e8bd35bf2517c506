// The search clients and repositories against the fake service over loopback,
// through the configured API client: what each request carries, how each
// envelope is judged, how answers read, and the selectable-album error texts.
#include <gtest/gtest.h>

#include "core/network/dio_client.h"
#include "features/search/data/repositories/search_category_guide_repository.h"
#include "features/search/data/repositories/search_repository_impl.h"
#include "features/search/data/repositories/selectable_album_search_repository_impl.h"
#include "features/search/domain/entities/search_exception.h"
#include "features/search/presentation/search_params.h"
#include "platform/http/http_exception.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/search_sample.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

using test::await;
using test::FakeRequest;
using test::FakeResponse;

class SearchRepositoryTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    KeyValueStore::setShared(&credentials->preferences());
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    repository = std::make_shared<SearchRepositoryImpl>(SearchApi(*client));
    albums = std::make_shared<SelectableAlbumSearchRepositoryImpl>(SelectableAlbumSearchApi(*client));
  }
  void TearDown() override {
    repository.reset();
    albums.reset();
    client.reset();
    KeyValueStore::setShared(nullptr);
    credentials.reset();
    DataDirTest::TearDown();
  }

  void answer(const QString& path, const Json& body, int status = 200) {
    fake.overrideRoute(QStringLiteral("GET"), path,
                       [body, status](const FakeRequest&) { return FakeResponse::json(body, status); });
  }
  QList<QPair<QString, QString>> lastQuery(const QString& path) { return fake.lastRequest(path)->query; }

  PaginatedSearchResult page(const QString& keyword, int pageNo, const QString& type,
                             const SearchParams& params = SearchParams::global()) {
    const std::optional<QString> t = type;
    return await(repository->searchPaginated(keyword, pageNo, 20, t, params.scopeText(), params.scopeCode,
                                             params.subCategoryCode));
  }

  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::shared_ptr<SearchRepositoryImpl> repository;
  std::shared_ptr<SelectableAlbumSearchRepositoryImpl> albums;
};

const QString kSearch = QStringLiteral("/v2/resource/search");
const QString kHot = QStringLiteral("/v2/resource/search/hot-keywords");
const QString kSelectable = QStringLiteral("/v2/resource/search/selectable-albums");

using Query = QList<QPair<QString, QString>>;
QPair<QString, QString> q(const char* k, const QString& v) { return {QString::fromLatin1(k), v}; }

TEST_F(SearchRepositoryTest, RequestsCarryTheirKeysInOrderWithoutNullsAndTheKeywordIntact) {
  const QString keyword = QStringLiteral("a&b #c+d %e 绘本");
  await(repository->searchGlobal(keyword, QStringLiteral("global"), std::nullopt, std::nullopt));
  EXPECT_EQ(lastQuery(kSearch), (Query{q("keyword", keyword), q("scope", "global"), q("pageNo", "1"),
                                       q("pageSize", "20")}));

  const auto category = SearchParams::category(QStringLiteral("picture_book"), QStringLiteral("绘本"),
                                               QStringLiteral("level_a"), QStringLiteral("Level A"));
  page(QStringLiteral("Sam"), 2, QStringLiteral("picture_book"), category);
  EXPECT_EQ(lastQuery(kSearch),
            (Query{q("keyword", "Sam"), q("resourceType", "picture_book"), q("scope", "category"),
                   q("scopeCode", "picture_book"), q("subScopeCode", "level_a"), q("pageNo", "2"), q("pageSize", "20")}));

  await(repository->getHotKeywords());
  EXPECT_TRUE(lastQuery(kHot).isEmpty());

  await(albums->searchPage(QStringLiteral("森林 & 朋友"), 3, 10, QStringLiteral("video_album")));
  EXPECT_EQ(lastQuery(kSelectable), (Query{q("keyword", QStringLiteral("森林 & 朋友")), q("resourceType", "video_album"),
                                           q("pageNo", "3"), q("pageSize", "10")}));
  await(albums->searchInitial(QStringLiteral("Level"), 20));
  EXPECT_EQ(lastQuery(kSelectable), (Query{q("keyword", "Level"), q("pageNo", "1"), q("pageSize", "20")}));
}

TEST_F(SearchRepositoryTest, SearchEnvelopeNeedsSuccessAndAResultElseItsCodeText) {
  struct Case {
    const char* name;
    Json body;
    int code;
    QString message;
  };
  const Json result = {{"total", 0}, {"items", Json::array()}};
  const std::vector<Case> cases = {
      {"201", {{"code", 201}, {"msg", "bad"}, {"success", false}}, 201, QStringLiteral("搜索参数错误，请检查输入")},
      {"205", {{"code", 205}, {"msg", "x"}, {"success", false}}, 205, QStringLiteral("搜索范围不存在")},
      {"500", {{"code", 500}, {"success", false}}, 500, QStringLiteral("服务器繁忙，请稍后重试")},
      {"202 with msg", {{"code", 202}, {"msg", "关键词过长"}, {"success", false}}, 202, QStringLiteral("关键词过长")},
      {"203 empty msg", {{"code", 203}, {"msg", ""}, {"success", false}}, 203, QStringLiteral("搜索失败，请稍后重试")},
      {"204 no msg", {{"code", 204}, {"success", false}}, 204, QStringLiteral("搜索失败，请稍后重试")},
      {"200 without success", {{"code", 200}, {"msg", "ok"}, {"result", result}}, 200, QStringLiteral("ok")},
      {"success without result", {{"code", 200}, {"msg", ""}, {"success", true}}, 200,
       QStringLiteral("搜索失败，请稍后重试")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer(kSearch, c.body);
    try {
      page(QStringLiteral("x"), 1, QStringLiteral("picture_book"));
      ADD_FAILURE() << "no exception";
    } catch (const SearchException& e) {
      EXPECT_EQ(e.code(), c.code);
      EXPECT_EQ(e.message(), c.message);
    }
    try {
      await(repository->searchGlobal(QStringLiteral("x"), std::nullopt, std::nullopt, std::nullopt));
      ADD_FAILURE() << "no exception";
    } catch (const SearchException& e) {
      EXPECT_EQ(e.code(), c.code);
    }
  }
  EXPECT_EQ(SearchException(201, QStringLiteral("m")).toString(), QStringLiteral("SearchException(code: 201, message: m)"));

  // Shapes the envelope cannot read reach the caller as reading errors.
  answer(kSearch, Json::array({1, 2}));
  EXPECT_THROW(page(QStringLiteral("x"), 1, QStringLiteral("t")), JsonReadError);
  answer(kSearch, {{"code", 200}, {"success", true}, {"result", "text"}});
  EXPECT_THROW(page(QStringLiteral("x"), 1, QStringLiteral("t")), JsonReadError);
  answer(kSearch, {{"code", 200}, {"success", true}, {"result", {{"items", {{{"id", 1}, {"resourceType", "x"}}}}}}});
  EXPECT_THROW(page(QStringLiteral("x"), 1, QStringLiteral("t")), JsonReadError);
  // Transport failures pass unchanged.
  answer(kSearch, {{"code", 500}}, 500);
  EXPECT_THROW(page(QStringLiteral("x"), 1, QStringLiteral("t")), HttpException);
}

TEST_F(SearchRepositoryTest, HotKeywordsAcceptCode200AndADataPayloadAndNeverRefuse) {
  struct Case {
    const char* name;
    Json body;
    QStringList expected;
  };
  const Json items = {{"items", {{{"keyword", "绘本"}}, {{"hot", 3}}, {{"keyword", ""}}, {{"keyword", "Level"}}}}};
  const QStringList both = {QStringLiteral("绘本"), QStringLiteral("Level")};
  const std::vector<Case> cases = {
      {"result", {{"code", 200}, {"success", true}, {"result", items}}, both},
      {"code 200 without success", {{"code", 200}, {"result", items}}, both},
      {"data payload", {{"code", 200}, {"data", items}}, both},
      {"result wins over data", {{"code", 200}, {"result", items}, {"data", {{"items", {{{"keyword", "x"}}}}}}}, both},
      {"success false", {{"code", 200}, {"success", false}, {"result", items}}, {}},
      {"other code without success", {{"code", 500}, {"result", items}}, {}},
      {"no payload", {{"code", 200}, {"success", true}}, {}},
      {"payload not an object", {{"code", 200}, {"result", {1, 2}}}, {}},
      {"no items", {{"code", 200}, {"result", Json::object()}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer(kHot, c.body);
    EXPECT_EQ(await(repository->getHotKeywords()), c.expected);
  }
  answer(kHot, {{"code", 200}, {"result", {{"items", {"绘本"}}}}});
  EXPECT_THROW(await(repository->getHotKeywords()), JsonReadError);
  answer(kHot, {{"code", 200}}, 502);
  EXPECT_THROW(await(repository->getHotKeywords()), HttpException);
}

TEST_F(SearchRepositoryTest, AnswersReadWithTheirDefaults) {
  const Json hit = {{"id", 12.0}, {"resourceType", "picture_book"}, {"title", "T"}};
  const Json pageResult = {{"total", 57.9}, {"items", Json::array({hit})}};
  answer(kSearch, {{"code", 200}, {"success", true}, {"result", pageResult}});
  const PaginatedSearchResult p = page(QStringLiteral("x"), 1, QStringLiteral("picture_book"));
  EXPECT_EQ(p.total, 57);
  EXPECT_EQ(p.pageNo, 1);
  EXPECT_EQ(p.pageSize, 20);
  EXPECT_FALSE(p.hasMore);
  ASSERT_EQ(p.items.size(), 1u);
  EXPECT_EQ(p.items[0].id, 12);
  EXPECT_EQ(p.items[0].cover, QString());
  EXPECT_EQ(p.items[0].jumpType, QStringLiteral("native"));
  EXPECT_FALSE(p.items[0].jumpInfo);
  EXPECT_TRUE(p.items[0].children.empty());

  const Json page1 = {{"total", 1}, {"items", Json::array()}};
  const Json onlyPages = {{"itemsMap", {{"picture_book", page1}}}};
  answer(kSearch, {{"code", 200}, {"success", true}, {"result", onlyPages}});
  EXPECT_TRUE(await(repository->searchGlobal(QStringLiteral("x"), std::nullopt, std::nullopt, std::nullopt)).isEmpty());
  const Json video = {{"type", "video_album"}, {"name", "视频"}};
  const Json song = {{"type", "song_album"}, {"name", "儿歌"}};
  const Json typesAndPages = {{"resourceTypes", Json::array({video, song})}, {"itemsMap", {{"song_album", page1}}}};
  answer(kSearch, {{"code", 200}, {"success", true}, {"result", typesAndPages}});
  const GlobalSearchResult g = await(repository->searchGlobal(QStringLiteral("x"), std::nullopt, std::nullopt, std::nullopt));
  ASSERT_EQ(g.resourceTypes.size(), 2u);
  EXPECT_EQ(g.resourceTypes[0], (ResourceType{QStringLiteral("video_album"), QStringLiteral("视频")}));
  EXPECT_FALSE(g.itemsMap.contains(QStringLiteral("video_album")));
  EXPECT_EQ(g.itemsMap.at(QStringLiteral("song_album")).total, 1);
}

TEST_F(SearchRepositoryTest, SampleServiceSearchesItsCatalogueInEveryScope) {
  const GlobalSearchResult all =
      await(repository->searchGlobal(QStringLiteral("绘本"), QStringLiteral("global"), std::nullopt, std::nullopt));
  ASSERT_FALSE(all.isEmpty());
  const PaginatedSearchResult& books = all.itemsMap.at(QStringLiteral("picture_book"));
  EXPECT_EQ(books.total, 28);
  EXPECT_TRUE(books.hasMore);
  EXPECT_EQ(books.items.size(), 20u);
  const PaginatedSearchResult second = page(QStringLiteral("绘本"), 2, QStringLiteral("picture_book"));
  EXPECT_EQ(second.items.size(), 8u);
  EXPECT_FALSE(second.hasMore);

  const auto album = SearchParams::album(QStringLiteral("201"), QStringLiteral("Level A"), std::nullopt,
                                         QStringLiteral("picture_book_album"));
  const PaginatedSearchResult inAlbum = page(QStringLiteral("the"), 1, QStringLiteral("picture_book_album"), album);
  EXPECT_FALSE(inAlbum.items.empty());
  for (const Book& b : inAlbum.items) EXPECT_TRUE(b.id >= 1001 && b.id <= 1006) << b.id;

  const auto missing = SearchParams::album(QStringLiteral("999"), QStringLiteral("?"), std::nullopt,
                                           QStringLiteral("picture_book_album"));
  try {
    page(QStringLiteral("the"), 1, QStringLiteral("picture_book_album"), missing);
    ADD_FAILURE();
  } catch (const SearchException& e) {
    EXPECT_EQ(e.code(), 205);
  }
  EXPECT_EQ(await(repository->getHotKeywords()), test::SearchSample::hotKeywordList());

  test::installSearchRoutes(fake, {.searchCode = 500, .hotKeywordsKey = QStringLiteral("data"), .hotKeywordsWithoutSuccess = true});
  EXPECT_THROW(page(QStringLiteral("x"), 1, QStringLiteral("t")), SearchException);
  EXPECT_EQ(await(repository->getHotKeywords()), test::SearchSample::hotKeywordList());
}

TEST(SearchParamsTest, DisplayHintTable) {
  struct Case {
    const char* name;
    SearchParams params;
    QString hint;
  };
  const QString fallback = QStringLiteral("搜索绘本、教材、儿歌...");
  const std::vector<Case> cases = {
      {"global", SearchParams::global(), fallback},
      {"own hint", SearchParams::category(QStringLiteral("c"), QStringLiteral("绘本"), {}, {}, QStringLiteral(" 找找 ")),
       QStringLiteral(" 找找 ")},
      {"blank hint ignored", SearchParams::category(QStringLiteral("c"), QStringLiteral("绘本"), {}, {}, QStringLiteral("  ")),
       QStringLiteral("在「绘本」中搜索")},
      {"category", SearchParams::category(QStringLiteral("c"), QStringLiteral("绘本")), QStringLiteral("在「绘本」中搜索")},
      {"no scope name", SearchParams::category(QStringLiteral("c"), QString()), fallback},
      {"sub category", SearchParams::category(QStringLiteral("c"), QStringLiteral("绘本"), QStringLiteral("a"), QStringLiteral("A 级")),
       QStringLiteral("在「绘本」中的「A 级」中搜索")},
      {"sub name equals scope", SearchParams::category(QStringLiteral("c"), QStringLiteral("绘本"), QStringLiteral("a"), QStringLiteral("绘本")),
       QStringLiteral("在「绘本」中搜索")},
      {"sub name without code", SearchParams::category(QStringLiteral("c"), QStringLiteral("绘本"), QString(), QStringLiteral("A")),
       QStringLiteral("在「绘本」中搜索")},
      {"album with sub album", SearchParams::album(QStringLiteral("301"), QStringLiteral("%1 合辑"), std::nullopt,
                                                   QStringLiteral("picture_book_group"), QStringLiteral("201"), QStringLiteral("第一辑")),
       QStringLiteral("在「%1 合辑」中的「第一辑」中搜索")},
  };
  for (const Case& c : cases) EXPECT_EQ(c.params.displayHint(), c.hint) << c.name;
}

TEST_F(SearchRepositoryTest, SelectableAlbumEnvelopeIsJudgedByCodeAlone) {
  struct Case {
    const char* name;
    Json body;
    int code;  // -1: read successfully
    QString message;
  };
  const Json result = {{"resourceTypes", {{{"type", "song_album"}, {"name", "儿歌"}}}},
                       {"itemsMap", {{"song_album", {{"total", 1}, {"items", Json::array()}}}}}};
  const std::vector<Case> cases = {
      {"200 with success false", {{"code", 200}, {"success", false}, {"result", result}}, -1, {}},
      {"200 without result", {{"code", 200}, {"success", true}}, 200, QStringLiteral("接口返回数据为空")},
      {"200 with array result", {{"code", 200}, {"result", {1}}}, 200, QStringLiteral("接口返回数据为空")},
      {"not an object", Json::array({1}), 0, QStringLiteral("接口返回数据格式错误")},
      {"other code with msg", {{"code", 404}, {"msg", "没有专辑"}}, 404, QStringLiteral("没有专辑")},
      {"other code without msg", {{"code", 500}, {"success", true}, {"result", result}}, 500, QStringLiteral("搜索失败，请稍后重试")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer(kSelectable, c.body);
    try {
      const GlobalSearchResult r = await(albums->searchInitial(QStringLiteral("x"), 20));
      EXPECT_EQ(c.code, -1);
      EXPECT_EQ(r.resourceTypes.size(), 1u);
    } catch (const SelectableAlbumSearchException& e) {
      EXPECT_EQ(e.code(), c.code);
      EXPECT_EQ(e.message(), c.message);
    }
  }
}

TEST_F(SearchRepositoryTest, SelectableAlbumErrorsGiveTheirTextAndKind) {
  auto failure = [&](const Json& body, int status) {
    answer(kSelectable, body, status);
    try {
      await(albums->searchInitial(QStringLiteral("x"), 20));
    } catch (...) {
      return std::current_exception();
    }
    return std::exception_ptr();
  };
  struct Case {
    const char* name;
    std::exception_ptr error;
    QString message;
    QString code;
  };
  const RequestOptions none;
  const std::vector<Case> cases = {
      {"http 404", failure({{"message", "  找不到  "}}, 404), QStringLiteral("找不到"), QStringLiteral("not_found")},
      {"http 500 blank message", failure({{"message", " "}, {"msg", "忙"}}, 500), QStringLiteral("忙"), QStringLiteral("server_error")},
      {"http 503 no body text", failure(Json::object(), 503), QStringLiteral("网络请求失败，请稍后重试"), QStringLiteral("server_error")},
      {"membership refusal", failure({{"code", 4001}, {"msg", "需要会员权限"}, {"success", false}}, 200),
       QStringLiteral("需要会员权限"), QStringLiteral("server_error")},
      {"envelope 404", failure({{"code", 404}, {"msg", ""}}, 200), QStringLiteral("搜索失败，请稍后重试"), QStringLiteral("not_found")},
      {"envelope 201", failure({{"code", 201}, {"msg", "参数错误"}}, 200), QStringLiteral("参数错误"), QStringLiteral("server_error")},
      {"receive time-out", std::make_exception_ptr(HttpException(HttpException::Kind::ReceiveTimeout, none, QStringLiteral("t"))),
       QStringLiteral("网络连接超时，请稍后重试"), QStringLiteral("timeout")},
      {"connection error", std::make_exception_ptr(HttpException(HttpException::Kind::ConnectionError, none, QStringLiteral("c"))),
       QStringLiteral("网络连接失败，请检查网络设置"), QStringLiteral("network_error")},
      {"cancelled", std::make_exception_ptr(HttpException(HttpException::Kind::Cancel, none, QStringLiteral("c"))),
       QStringLiteral("网络请求失败，请稍后重试"), QStringLiteral("network_error")},
      {"anything else", std::make_exception_ptr(std::runtime_error("x")), QStringLiteral("搜索失败，请稍后重试"),
       QStringLiteral("unknown")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.error);
    EXPECT_EQ(selectableAlbumSearchErrorMessage(c.error), c.message);
    EXPECT_EQ(selectableAlbumSearchErrorCode(c.error), c.code);
  }
}

TEST_F(SearchRepositoryTest, CategoryGuideFlagIsStoredOnce) {
  SearchCategoryGuideRepository guide;
  EXPECT_EQ(guide.isCompleted(), false);
  EXPECT_TRUE(guide.complete());
  EXPECT_EQ(guide.isCompleted(), true);
  EXPECT_EQ(credentials->preferences().getBool(QStringLiteral("search_category_guide_completed_v1")), true);
}

}  // namespace
}  // namespace lk
