// The two search controllers over the real repositories against the sample
// service on loopback. Answers are held back where a test needs to order
// them, so late answers, parallel pages and retries are real requests.
#include <gtest/gtest.h>

#include <QTest>

#include "core/network/dio_client.h"
#include "features/search/data/repositories/search_repository_impl.h"
#include "features/search/data/repositories/selectable_album_search_repository_impl.h"
#include "features/search/presentation/bloc/search_bloc.h"
#include "features/search/presentation/bloc/selectable_album_search_bloc.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/search_sample.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

using test::FakeRequest;
using test::FakeResponder;
using test::FakeResponse;

const QString kSearchPath = QStringLiteral("/v2/resource/search");
const QString kAlbumsPath = QStringLiteral("/v2/resource/search/selectable-albums");

// Requests a test holds back, answered later by the sample (or as told).
struct HeldRequests {
  std::vector<std::pair<FakeRequest, FakeResponder>> held;
  bool holding = true;
};

class SearchControllerTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    KeyValueStore::setShared(&credentials->preferences());
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    bloc = std::make_unique<SearchBloc>(std::make_shared<SearchRepositoryImpl>(SearchApi(*client)));
    albums = std::make_unique<SelectableAlbumSearchBloc>(
        std::make_shared<SelectableAlbumSearchRepositoryImpl>(SelectableAlbumSearchApi(*client)));
  }
  void TearDown() override {
    bloc.reset();
    albums.reset();
    client.reset();
    KeyValueStore::setShared(nullptr);
    credentials.reset();
    DataDirTest::TearDown();
  }

  // Holds every request to `path` until released.
  std::shared_ptr<HeldRequests> hold(const QString& path) {
    auto held = std::make_shared<HeldRequests>();
    fake.overrideRouteAsync(QStringLiteral("GET"), path, [held, this](const FakeRequest& r, FakeResponder respond) {
      if (held->holding) {
        held->held.emplace_back(r, std::move(respond));
        return;
      }
      respond(r.path == kAlbumsPath ? sample.selectableAlbums(r) : sample.search(r));
    });
    return held;
  }
  void release(HeldRequests& held, size_t index, std::optional<FakeResponse> response = std::nullopt) {
    auto& [request, respond] = held.held.at(index);
    respond(response ? *response : request.path == kAlbumsPath ? sample.selectableAlbums(request) : sample.search(request));
  }
  bool waitFor(const std::function<bool()>& test) { return QTest::qWaitFor(test, 10000); }
  const SearchResultLoadedState* loaded() { return bloc->loaded(); }
  QStringList storedHistory() {
    return credentials->preferences().getStringList(QStringLiteral("search_history")).value_or(QStringList());
  }
  bool searchAndWait(const QString& keyword, std::optional<SearchParams> params = std::nullopt) {
    const int before = fake.requestCount(kSearchPath);
    bloc->add(SearchResourcesEvent{keyword, params});
    return waitFor([&] { return fake.requestCount(kSearchPath) > before && bloc->stateKind() != QStringLiteral("loading"); });
  }

  test::SearchSample sample;
  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::unique_ptr<SearchBloc> bloc;
  std::unique_ptr<SelectableAlbumSearchBloc> albums;
};

TEST_F(SearchControllerTest, EntryPageShowsHistoryThenHotKeywordsAndKeepsTheHistory) {
  credentials->preferences().setStringList(QStringLiteral("search_history"), {QStringLiteral("a"), QStringLiteral("b")});
  const auto scope = SearchParams::category(QStringLiteral("audio"), QStringLiteral("儿歌"));
  bloc->add(LoadSearchPageDataEvent{scope});
  const auto* page = std::get_if<SearchPageLoadedState>(&bloc->state());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->historyKeywords, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_EQ(page->displayHint, QStringLiteral("在「儿歌」中搜索"));
  ASSERT_TRUE(waitFor([&] { return !bloc->hotKeywords().isEmpty(); }));
  EXPECT_EQ(bloc->hotKeywords(), test::SearchSample::hotKeywordList());

  // Typed entries are kept as typed; the second moves to the front, once.
  bloc->addSearchHistory(QStringLiteral(" b "));
  bloc->addSearchHistory(QStringLiteral("b"));
  EXPECT_EQ(bloc->historyKeywords(), (QStringList{QStringLiteral("b"), QStringLiteral(" b "), QStringLiteral("a")}));
  EXPECT_EQ(storedHistory(), bloc->historyKeywords());
  for (int i = 0; i < 12; ++i) bloc->addSearchHistory(QStringLiteral("k%1").arg(i));
  EXPECT_EQ(bloc->historyKeywords().size(), 10);
  EXPECT_EQ(bloc->historyKeywords().front(), QStringLiteral("k11"));
  EXPECT_EQ(bloc->historyKeywords().back(), QStringLiteral("k2"));

  bloc->clearSearchHistory();
  EXPECT_TRUE(bloc->historyKeywords().isEmpty());
  EXPECT_FALSE(credentials->preferences().contains(QStringLiteral("search_history")));
  EXPECT_EQ(bloc->hotKeywords(), test::SearchSample::hotKeywordList());
}

TEST_F(SearchControllerTest, BlankKeywordDoesNothingAndASearchStoresItTrimmed) {
  bloc->add(SearchResourcesEvent{QStringLiteral("   "), std::nullopt});
  QTest::qWait(50);
  EXPECT_EQ(bloc->stateKind(), QStringLiteral("initial"));
  EXPECT_EQ(fake.requestCount(kSearchPath), 0);
  EXPECT_TRUE(storedHistory().isEmpty());

  credentials->preferences().setStringList(QStringLiteral("search_history"), {QStringLiteral("x"), QStringLiteral("绘本")});
  ASSERT_TRUE(searchAndWait(QStringLiteral("  绘本 ")));
  EXPECT_EQ(storedHistory(), (QStringList{QStringLiteral("绘本"), QStringLiteral("x")}));
  ASSERT_TRUE(loaded());
  EXPECT_EQ(loaded()->keyword, QStringLiteral("绘本"));
  EXPECT_EQ(fake.lastRequest(kSearchPath)->queryValue(QStringLiteral("keyword")), QStringLiteral("绘本"));
  std::vector<QString> types;
  for (const auto& t : loaded()->resourceTypes) types.push_back(t.type);
  EXPECT_EQ(types, (std::vector<QString>{QStringLiteral("picture_book_group"), QStringLiteral("picture_book_album"),
                                         QStringLiteral("picture_book")}));
  EXPECT_EQ(bloc->tabs()[2].toMap()[QStringLiteral("label")], QStringLiteral("绘本（28）"));
}

TEST_F(SearchControllerTest, ScopesGiveTheirStates) {
  // An album scope without its type is refused before any request.
  SearchParams noType = SearchParams::album(QStringLiteral("201"), QStringLiteral("A"), std::nullopt, std::nullopt);
  bloc->add(SearchResourcesEvent{QStringLiteral("the"), noType});
  ASSERT_EQ(bloc->stateKind(), QStringLiteral("error"));
  EXPECT_EQ(std::get<SearchErrorState>(bloc->state()), (SearchErrorState{QStringLiteral("专辑搜索必须指定资源类型"), 201}));
  EXPECT_EQ(fake.requestCount(kSearchPath), 0);

  // One album: one tab named by the table.
  const auto album = SearchParams::album(QStringLiteral("201"), QStringLiteral("A"), std::nullopt,
                                         QStringLiteral("picture_book_album"));
  ASSERT_TRUE(searchAndWait(QStringLiteral("the"), album));
  ASSERT_TRUE(loaded());
  EXPECT_EQ(loaded()->resourceTypes, (std::vector<ResourceType>{{QStringLiteral("picture_book_album"), QStringLiteral("专辑")}}));
  EXPECT_EQ(fake.lastRequest(kSearchPath)->queryValue(QStringLiteral("resourceType")), QStringLiteral("picture_book_album"));
  ASSERT_TRUE(searchAndWait(QStringLiteral("zzz"), album));
  EXPECT_EQ(bloc->stateKind(), QStringLiteral("empty"));

  // A refused scope and a transport failure.
  const auto missing = SearchParams::album(QStringLiteral("999"), QStringLiteral("?"), std::nullopt, QStringLiteral("song_album"));
  ASSERT_TRUE(searchAndWait(QStringLiteral("the"), missing));
  EXPECT_EQ(std::get<SearchErrorState>(bloc->state()), (SearchErrorState{QStringLiteral("搜索范围不存在"), 205}));
  fake.overrideRoute(QStringLiteral("GET"), kSearchPath, [](const FakeRequest&) { return FakeResponse::text("x", 502); });
  ASSERT_TRUE(searchAndWait(QStringLiteral("the")));
  EXPECT_EQ(std::get<SearchErrorState>(bloc->state()), (SearchErrorState{QStringLiteral("搜索失败，请稍后重试"), std::nullopt}));

  // Every listed type stays, even with an empty first page; no types is the empty form.
  const Json empty = {{"total", 0}, {"hasMore", false}, {"items", Json::array()}};
  fake.overrideRoute(QStringLiteral("GET"), kSearchPath, [empty](const FakeRequest&) {
    return FakeResponse::ok({{"resourceTypes", {{{"type", "song_album"}, {"name", "儿歌"}}, {{"type", "video_album"}, {"name", "视频"}}}},
                             {"itemsMap", {{"song_album", empty}}}});
  });
  ASSERT_TRUE(searchAndWait(QStringLiteral("x")));
  ASSERT_TRUE(loaded());
  EXPECT_EQ(loaded()->resourceTypes.size(), 2u);
  EXPECT_EQ(bloc->tabs()[0].toMap()[QStringLiteral("label")], QStringLiteral("儿歌（0）"));
  EXPECT_EQ(bloc->tabs()[1].toMap()[QStringLiteral("label")], QStringLiteral("视频"));
  bloc->changeSearchTab(1);
  EXPECT_TRUE(loaded()->currentItems().empty());
  bloc->loadMoreSearchResults();  // no page for the type: nothing to load
  EXPECT_TRUE(loaded()->loadingResourceTypes.empty());
  fake.overrideRoute(QStringLiteral("GET"), kSearchPath, [](const FakeRequest&) { return FakeResponse::ok({{"itemsMap", Json::object()}}); });
  ASSERT_TRUE(searchAndWait(QStringLiteral("x")));
  EXPECT_EQ(bloc->stateKind(), QStringLiteral("empty"));
}

TEST_F(SearchControllerTest, ALaterSearchWinsAndDropsTheEarlierAnswersAndPages) {
  auto held = hold(kSearchPath);
  bloc->add(SearchResourcesEvent{QStringLiteral("Level"), std::nullopt});
  bloc->add(SearchResourcesEvent{QStringLiteral("绘本"), std::nullopt});
  ASSERT_TRUE(waitFor([&] { return held->held.size() == 2; }));
  release(*held, 1);
  ASSERT_TRUE(waitFor([&] { return loaded() != nullptr; }));
  release(*held, 0);
  QTest::qWait(200);
  EXPECT_EQ(loaded()->keyword, QStringLiteral("绘本"));

  // A next page still out when a new search starts is dropped.
  bloc->changeSearchTab(2);
  bloc->loadMoreSearchResults();
  ASSERT_TRUE(waitFor([&] { return held->held.size() == 3; }));
  EXPECT_EQ(held->held[2].first.queryValue(QStringLiteral("pageNo")), QStringLiteral("2"));
  bloc->add(SearchResourcesEvent{QStringLiteral("Forest"), std::nullopt});
  ASSERT_TRUE(waitFor([&] { return held->held.size() == 4; }));
  release(*held, 3);
  ASSERT_TRUE(waitFor([&] { return loaded() && loaded()->keyword == QStringLiteral("Forest"); }));
  const SearchResultLoadedState forest = *loaded();
  release(*held, 2);
  QTest::qWait(200);
  EXPECT_EQ(*loaded(), forest);
}

TEST_F(SearchControllerTest, TabBoundsAndParallelPagesWithErrors) {
  // Two tabs of 57 items each, served 20 to a page from a scripted catalogue.
  auto pageOf = [](const QString& type, qint64 pageNo) {
    Json items = Json::array();
    for (qint64 i = 0; i < 20; ++i)
      items.push_back({{"id", pageNo * 100 + i}, {"resourceType", type.toStdString()}, {"title", "t"}});
    return Json{{"total", 57}, {"pageNo", pageNo}, {"pageSize", 20}, {"hasMore", pageNo < 3}, {"items", items}};
  };
  auto held = std::make_shared<HeldRequests>();
  held->holding = false;
  fake.overrideRouteAsync(QStringLiteral("GET"), kSearchPath, [held, pageOf](const FakeRequest& r, FakeResponder respond) {
    const QString type = r.queryValue(QStringLiteral("resourceType"));
    if (type.isEmpty()) {
      respond(FakeResponse::ok({{"resourceTypes", {{{"type", "a"}, {"name", "A"}}, {{"type", "b"}, {"name", "B"}}}},
                                {"itemsMap", {{"a", pageOf(QStringLiteral("a"), 1)}, {"b", pageOf(QStringLiteral("b"), 1)}}}}));
      return;
    }
    held->held.emplace_back(r, std::move(respond));
  });
  ASSERT_TRUE(searchAndWait(QStringLiteral("x")));
  ASSERT_TRUE(loaded());
  const SearchResultLoadedState start = *loaded();
  for (int index : {-1, 2, 0}) {
    bloc->changeSearchTab(index);
    EXPECT_EQ(*loaded(), start) << index;
  }

  // Tab a asks for page 2; a second ask is ignored while it runs; tab b runs beside it.
  bloc->loadMoreSearchResults();
  bloc->loadMoreSearchResults();
  bloc->changeSearchTab(1);
  bloc->loadMoreSearchResults();
  ASSERT_TRUE(waitFor([&] { return held->held.size() == 2; }));
  QTest::qWait(100);
  EXPECT_EQ(held->held.size(), 2u);
  EXPECT_EQ(loaded()->loadingResourceTypes, (std::set<QString>{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_EQ(held->held[0].first.queryValue(QStringLiteral("resourceType")), QStringLiteral("a"));
  EXPECT_EQ(held->held[0].first.queryValue(QStringLiteral("pageNo")), QStringLiteral("2"));
  release(*held, 1, FakeResponse::ok(pageOf(QStringLiteral("b"), 2)));
  release(*held, 0, FakeResponse::fail(500, QStringLiteral("x")));
  ASSERT_TRUE(waitFor([&] { return loaded()->loadingResourceTypes.empty(); }));
  EXPECT_EQ(loaded()->currentTabIndex, 1);
  EXPECT_EQ(loaded()->itemsMap.at(QStringLiteral("b")).items.size(), 40u);
  EXPECT_EQ(loaded()->itemsMap.at(QStringLiteral("b")).pageNo, 2);
  EXPECT_EQ(loaded()->itemsMap.at(QStringLiteral("a")).items.size(), 20u);
  EXPECT_EQ(loaded()->loadMoreErrors, (std::map<QString, QString>{{QStringLiteral("a"), QStringLiteral("服务器繁忙，请稍后重试")}}));

  // Retrying tab a clears its error at the start; a transport failure gives the fixed text.
  bloc->changeSearchTab(0);
  EXPECT_TRUE(bloc->hasLoadMoreError());
  bloc->loadMoreSearchResults();
  EXPECT_FALSE(bloc->hasLoadMoreError());
  EXPECT_TRUE(bloc->isLoadingMore());
  ASSERT_TRUE(waitFor([&] { return held->held.size() == 3; }));
  release(*held, 2, FakeResponse::text(QStringLiteral("x"), 503));
  ASSERT_TRUE(waitFor([&] { return bloc->hasLoadMoreError(); }));
  EXPECT_EQ(bloc->currentLoadMoreError(), QStringLiteral("加载失败，请重试"));
  bloc->loadMoreSearchResults();
  ASSERT_TRUE(waitFor([&] { return held->held.size() == 4; }));
  release(*held, 3, FakeResponse::ok(pageOf(QStringLiteral("a"), 2)));
  ASSERT_TRUE(waitFor([&] { return !bloc->isLoadingMore(); }));
  EXPECT_FALSE(bloc->hasLoadMoreError());
  EXPECT_EQ(bloc->currentItemCount(), 40);
  EXPECT_TRUE(bloc->currentHasMore());
  EXPECT_EQ(bloc->itemsModel(QStringLiteral("a"))->count(), 40);
}

// --- the selectable-album search ---

TEST_F(SearchControllerTest, AlbumSearchLoadsSelectsAndReportsErrors) {
  albums->search(QStringLiteral("  "));
  EXPECT_FALSE(albums->hasSearched());

  albums->search(QStringLiteral(" Level "));
  EXPECT_TRUE(albums->isSearching());
  EXPECT_EQ(albums->keyword(), QStringLiteral("Level"));
  ASSERT_TRUE(waitFor([&] { return !albums->isSearching(); }));
  EXPECT_EQ(albums->selectedResourceType(), QStringLiteral("picture_book_group"));
  EXPECT_EQ(albums->resourceTypes().size(), 2);
  const SelectableAlbumSearchState before = albums->state();
  albums->selectType(QStringLiteral("picture_book_group"));
  albums->selectType(QStringLiteral("song_album"));
  EXPECT_EQ(albums->state(), before);
  albums->selectType(QStringLiteral("picture_book_album"));
  EXPECT_EQ(albums->selectedResourceType(), QStringLiteral("picture_book_album"));

  struct Case {
    const char* name;
    FakeResponse response;
    QString message;
    QString code;
  };
  const std::vector<Case> cases = {
      {"no result", FakeResponse::json({{"code", 200}, {"msg", "ok"}}), QStringLiteral("接口返回数据为空"), QStringLiteral("server_error")},
      {"not an object", FakeResponse::json(Json::array()), QStringLiteral("接口返回数据格式错误"), QStringLiteral("server_error")},
      {"http 404", FakeResponse::text(QStringLiteral("no"), 404), QStringLiteral("网络请求失败，请稍后重试"), QStringLiteral("not_found")},
      {"envelope 404", FakeResponse::fail(404, QStringLiteral("不存在")), QStringLiteral("不存在"), QStringLiteral("not_found")},
      {"membership", FakeResponse::fail(4001, QStringLiteral("需要会员权限")), QStringLiteral("需要会员权限"), QStringLiteral("server_error")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FakeResponse response = c.response;
    fake.overrideRoute(QStringLiteral("GET"), kAlbumsPath, [response](const FakeRequest&) { return response; });
    albums->search(QStringLiteral("Level"));
    ASSERT_TRUE(waitFor([&] { return !albums->isSearching(); }));
    EXPECT_EQ(albums->errorMessage(), c.message);
    EXPECT_EQ(albums->errorCode(), c.code);
    EXPECT_TRUE(albums->state().resourceTypes.empty());
    EXPECT_FALSE(albums->state().selectedResourceType);
  }

  // No types: nothing selected, so nothing to load.
  fake.overrideRoute(QStringLiteral("GET"), kAlbumsPath, [](const FakeRequest&) { return FakeResponse::ok({{"itemsMap", Json::object()}}); });
  albums->search(QStringLiteral("zzz"));
  ASSERT_TRUE(waitFor([&] { return !albums->isSearching(); }));
  EXPECT_EQ(albums->errorCode(), QStringLiteral("unknown"));
  EXPECT_FALSE(albums->state().selectedResourceType);
  const int requests = fake.requestCount(kAlbumsPath);
  albums->loadMore();
  QTest::qWait(50);
  EXPECT_EQ(fake.requestCount(kAlbumsPath), requests);
}

TEST_F(SearchControllerTest, AlbumNextPagesUseTheReportedSizeAndDropStaleAnswers) {
  EXPECT_EQ(SelectableAlbumSearchBloc::nextPageSize(10), 10);
  EXPECT_EQ(SelectableAlbumSearchBloc::nextPageSize(100), 100);
  EXPECT_EQ(SelectableAlbumSearchBloc::nextPageSize(0), 20);
  EXPECT_EQ(SelectableAlbumSearchBloc::nextPageSize(-5), 20);
  EXPECT_EQ(SelectableAlbumSearchBloc::nextPageSize(100000), 20);

  auto held = std::make_shared<HeldRequests>();
  auto reportedSize = std::make_shared<int>(10);
  auto albumPage = [reportedSize](qint64 pageNo) {
    Json items = Json::array();
    items.push_back({{"id", 400 + pageNo}, {"resourceType", "song_album"}, {"title", "t"}});
    return Json{{"total", 30}, {"pageNo", pageNo}, {"pageSize", *reportedSize}, {"hasMore", true}, {"items", items}};
  };
  fake.overrideRouteAsync(QStringLiteral("GET"), kAlbumsPath, [held, albumPage](const FakeRequest& r, FakeResponder respond) {
    if (r.queryValue(QStringLiteral("resourceType")).isEmpty()) {
      respond(FakeResponse::ok({{"resourceTypes", {{{"type", "song_album"}, {"name", "儿歌"}}}},
                                {"itemsMap", {{"song_album", albumPage(1)}}}}));
      return;
    }
    held->held.emplace_back(r, std::move(respond));
  });
  albums->search(QStringLiteral("song"));
  ASSERT_TRUE(waitFor([&] { return albums->currentHasMore(); }));
  albums->loadMore();
  albums->loadMore();
  ASSERT_TRUE(waitFor([&] { return held->held.size() == 1; }));
  EXPECT_EQ(held->held[0].first.queryValue(QStringLiteral("pageSize")), QStringLiteral("10"));
  EXPECT_EQ(held->held[0].first.queryValue(QStringLiteral("pageNo")), QStringLiteral("2"));
  release(*held, 0, FakeResponse::ok(albumPage(2)));
  ASSERT_TRUE(waitFor([&] { return !albums->isLoadingMore(); }));
  EXPECT_EQ(albums->state().currentResult()->items.size(), 2u);
  EXPECT_EQ(albums->state().currentResult()->pageNo, 2);
  EXPECT_EQ(albums->itemsModel(QStringLiteral("song_album"))->count(), 2);

  // A failed page keeps the items and records its message until the next try starts.
  albums->loadMore();
  ASSERT_TRUE(waitFor([&] { return held->held.size() == 2; }));
  release(*held, 1, FakeResponse::fail(500, QStringLiteral("服务繁忙")));
  ASSERT_TRUE(waitFor([&] { return !albums->isLoadingMore(); }));
  EXPECT_EQ(albums->currentPaginationError(), QStringLiteral("服务繁忙"));
  EXPECT_EQ(albums->state().currentResult()->items.size(), 2u);
  albums->loadMore();
  EXPECT_EQ(albums->currentPaginationError(), QString());
  ASSERT_TRUE(waitFor([&] { return held->held.size() == 3; }));
  release(*held, 2, FakeResponse::ok(albumPage(3)));
  ASSERT_TRUE(waitFor([&] { return !albums->isLoadingMore(); }));

  // A broken reported size asks for 20; the answer to an older search is dropped,
  // even one for the same keyword.
  *reportedSize = 0;
  albums->search(QStringLiteral("song"));
  ASSERT_TRUE(waitFor([&] { return albums->currentHasMore() && !albums->isSearching(); }));
  albums->loadMore();
  ASSERT_TRUE(waitFor([&] { return held->held.size() == 4; }));
  EXPECT_EQ(held->held[3].first.queryValue(QStringLiteral("pageSize")), QStringLiteral("20"));
  albums->search(QStringLiteral("song"));
  ASSERT_TRUE(waitFor([&] { return !albums->isSearching() && !albums->isLoadingMore(); }));
  const SelectableAlbumSearchState fresh = albums->state();
  release(*held, 3, FakeResponse::ok(albumPage(2)));
  QTest::qWait(200);
  EXPECT_EQ(albums->state(), fresh);
  EXPECT_EQ(albums->state().currentResult()->items.size(), 1u);
}

}  // namespace
}  // namespace lk
