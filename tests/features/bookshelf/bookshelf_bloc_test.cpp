// The classic bookshelf's controller against the sample service over
// loopback: full loads with cached and fresh banners, category and
// sub-category lists, paging to the end, failures and their retries, trims,
// and the rule that answers of an older load or sign-in session never land.
#include <gtest/gtest.h>

#include <QTest>

#include "core/network/dio_client.h"
#include "core/services/auth_session_service.h"
#include "features/bookshelf/data/datasources/banner_cache_service.h"
#include "features/bookshelf/data/repositories/bookshelf_repository_impl.h"
#include "features/bookshelf/presentation/bloc/bookshelf_bloc.h"
#include "tests/features/bookshelf/app_services_fixture.h"
#include "tests/support/fake_service/sample/app_config_sample.h"

namespace lk {
namespace {

using test::FakeFault;
using Json = nlohmann::ordered_json;

const QString kCategoryPath = QStringLiteral("/v2/resource/getCategoryDetail");
const QString kBannerPath = QStringLiteral("/common/v2/banner/list/tavik/resource_page");

// Keeps every state the controller went through.
class RecordingBookshelfBloc : public BookshelfBloc {
 public:
  using BookshelfBloc::BookshelfBloc;
  std::vector<BookshelfState> states;

 protected:
  void onStateChanged(const BookshelfState& previous, const BookshelfState& next) override {
    states.push_back(next);
    BookshelfBloc::onStateChanged(previous, next);
  }
};

class BookshelfBlocTest : public test::AppServicesTest {
 protected:
  void SetUp() override {
    AppServicesTest::SetUp();
    repository = std::make_shared<BookshelfRepositoryImpl>(BookshelfApi(DioClient::dio()));
  }
  void TearDown() override {
    bloc.reset();
    AppServicesTest::TearDown();
  }

  // A controller whose configuration holds `entries` (none: the built-in categories).
  RecordingBookshelfBloc& make(std::vector<Json> entries = {}, bool lowMemory = true) {
    BookshelfBloc::Dependencies deps;
    deps.resourceTypes = [entries]() -> QCoro::Task<std::vector<Json>> { co_return entries; };
    deps.isLowMemoryDevice = [lowMemory]() -> QCoro::Task<bool> { co_return lowMemory; };
    deps.clearDecodedImages = [this] { ++imageCacheClears; };
    bloc = std::make_unique<RecordingBookshelfBloc>(GetBannersUseCase(repository), GetBannersCacheUseCase(repository),
                                                    GetCategoryDetailUseCase(repository), std::move(deps));
    return *bloc;
  }

  const BookshelfLoadedState* loaded() const { return bloc->loaded(); }
  bool waitLoaded() {
    return QTest::qWaitFor([&] { return loaded() != nullptr && !loaded()->bannersFromCache; }, 8000);
  }
  bool waitFor(const std::function<bool(const BookshelfLoadedState&)>& test) {
    return QTest::qWaitFor([&] { return loaded() != nullptr && test(*loaded()); }, 8000);
  }
  bool sawError() const {
    return std::any_of(bloc->states.begin(), bloc->states.end(),
                       [](const BookshelfState& s) { return std::holds_alternative<BookshelfErrorState>(s); });
  }

  std::shared_ptr<BookshelfRepositoryImpl> repository;
  std::unique_ptr<RecordingBookshelfBloc> bloc;
  int imageCacheClears = 0;
};

TEST_F(BookshelfBlocTest, FullLoadShowsBuiltInCategoriesBannersAndTheFirstPage) {
  auto& b = make();
  b.add(LoadBookshelfDataEvent{});
  ASSERT_TRUE(waitLoaded());
  const BookshelfLoadedState& s = *loaded();
  ASSERT_EQ(s.categories.size(), 5u);
  EXPECT_EQ(s.categories[0].id, QStringLiteral("picture_book"));
  EXPECT_TRUE(s.categories[0].categoryTabs);
  EXPECT_TRUE(s.categories[0].iconUrl.endsWith(QStringLiteral("/icon/icon_picturebook.png")));
  EXPECT_EQ(s.selectedCategoryId, QStringLiteral("picture_book"));
  EXPECT_TRUE(s.useCategoryTabsStyle());
  EXPECT_EQ(s.banners.size(), 3u);
  // The strip gets the tag colour, not the service's colour name.
  const QVariantList shown = b.banners();
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[0].toMap().value("tagColor").value<QColor>(), QColor::fromRgba(0xFF388E3C));
  EXPECT_EQ(shown[1].toMap().value("tagColor").value<QColor>(), QColor::fromRgba(0xFF1976D2));
  EXPECT_EQ(s.booksForCategory(QStringLiteral("picture_book")).size(), 20u);
  EXPECT_EQ(s.totalCache.at(QStringLiteral("picture_book")), 24);
  EXPECT_TRUE(s.hasMore());
  EXPECT_EQ(s.subCategoriesCache.at(QStringLiteral("picture_book")).size(), 3u);
  ASSERT_EQ(b.states.size(), 2u);  // loading, loaded: no cached banners yet
  EXPECT_TRUE(std::holds_alternative<BookshelfLoadingState>(b.states[0]));
  const auto request = service_.lastRequest(kCategoryPath);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->json()["pageSize"], 20);

  // The banners are now stored: a refresh shows them before the network answers.
  b.states.clear();
  b.add(RefreshBookshelfDataEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return b.states.size() >= 3; }, 8000));
  EXPECT_TRUE(std::holds_alternative<BookshelfLoadingState>(b.states[0]));
  const auto* quick = std::get_if<BookshelfLoadedState>(&b.states[1]);
  ASSERT_TRUE(quick);
  EXPECT_TRUE(quick->bannersFromCache);
  EXPECT_TRUE(quick->booksCache.empty());
  const auto* final = std::get_if<BookshelfLoadedState>(&b.states[2]);
  ASSERT_TRUE(final);
  EXPECT_FALSE(final->bannersFromCache);
}

TEST_F(BookshelfBlocTest, CategoriesComeFromTheConfigurationAndAWrongKindFailsTheLoad) {
  const Json config = test::sampleResourceTypeConfig(service_.baseUrl());
  std::vector<Json> entries(config["2.5.15"].begin(), config["2.5.15"].end());
  auto& b = make(entries);
  b.add(LoadBookshelfDataEvent{});
  ASSERT_TRUE(waitLoaded());
  ASSERT_EQ(loaded()->categories.size(), 6u);
  EXPECT_EQ(loaded()->categories[5].id, QStringLiteral("download"));
  EXPECT_EQ(loaded()->resourceClassForCategory(QStringLiteral("cartoon")), QStringLiteral("video"));

  struct Case {
    const char* name;
    Json entry;
    bool fails;
  };
  const Case cases[] = {
      {"number as name", Json{{"labelClass", "x"}, {"labelName", 5}}, true},
      {"text as tab flag", Json{{"labelClass", "x"}, {"categoryTabs", "yes"}}, true},
      {"nulls and missing keys", Json{{"labelClass", "x"}, {"iconUrl", nullptr}, {"categoryTabs", nullptr}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fails) {
      EXPECT_THROW(BookshelfBloc::categoriesFrom({c.entry}), std::exception);
    } else {
      const auto categories = BookshelfBloc::categoriesFrom({c.entry});
      ASSERT_EQ(categories.size(), 1u);
      EXPECT_EQ(categories[0].iconUrl, QString());
      EXPECT_FALSE(categories[0].categoryTabs);
      EXPECT_FALSE(categories[0].description.has_value());
    }
  }

  auto& broken = make({Json{{"labelClass", 7}}});
  broken.add(LoadBookshelfDataEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return broken.status() == QStringLiteral("error"); }, 8000));
  EXPECT_TRUE(broken.errorMessage().startsWith(QStringLiteral("加载数据失败: ")));
}

TEST_F(BookshelfBlocTest, BannersFailingWithNothingStoredShowTheErrorAndRetryRecovers) {
  auto& b = make();
  service_.setFault(kBannerPath, FakeFault::httpStatus(500));
  b.add(LoadBookshelfDataEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return b.status() == QStringLiteral("error"); }, 8000));
  EXPECT_TRUE(b.errorMessage().startsWith(QStringLiteral("加载数据失败: 获取Banner失败: ")));
  const auto* error = std::get_if<BookshelfErrorState>(&b.state());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->errorType, QStringLiteral("network_error"));

  // The network is back: the retry reruns the start-up checks, then loads.
  service_.clearFaults();
  b.states.clear();
  b.add(RetryBookshelfDataEvent{});
  ASSERT_TRUE(waitLoaded());
  EXPECT_TRUE(std::holds_alternative<BookshelfLoadingState>(b.states.front()));
  EXPECT_GE(service_.requestCount(QStringLiteral("/member/app/version/limit")), 1);
  EXPECT_EQ(loaded()->booksForCategory(QStringLiteral("picture_book")).size(), 20u);
}

TEST_F(BookshelfBlocTest, PagingReachesTheEndAndAFailedPageCanBeLoadedAgain) {
  auto& b = make();
  b.add(LoadBookshelfDataEvent{});
  ASSERT_TRUE(waitLoaded());

  service_.setFault(kCategoryPath, FakeFault::httpStatus(500).times(1));
  b.add(LoadMoreResourcesEvent{QStringLiteral("picture_book")});
  ASSERT_TRUE(waitFor([](const auto& s) { return s.loadMoreError().has_value(); }));
  EXPECT_EQ(*loaded()->loadMoreError(), QStringLiteral("加载失败，点击重试"));
  EXPECT_EQ(loaded()->booksForCategory(QStringLiteral("picture_book")).size(), 20u);
  EXPECT_FALSE(loaded()->isLoadingMore());

  b.add(LoadMoreResourcesEvent{QStringLiteral("picture_book")});
  ASSERT_TRUE(waitFor([](const auto& s) { return s.booksForCategory(QStringLiteral("picture_book")).size() == 24; }));
  const BookshelfLoadedState& s = *loaded();
  EXPECT_FALSE(s.loadMoreError().has_value());
  EXPECT_FALSE(s.hasMore());
  EXPECT_EQ(s.currentPageCache.at(QStringLiteral("picture_book")), 2);
  EXPECT_EQ(service_.lastRequest(kCategoryPath)->json()["pageNo"], 2);

  // At the end: no further request.
  const int requests = service_.requestCount(kCategoryPath);
  b.add(LoadMoreResourcesEvent{QStringLiteral("picture_book")});
  QTest::qWait(100);
  EXPECT_EQ(service_.requestCount(kCategoryPath), requests);
}

TEST_F(BookshelfBlocTest, CategoryAndSubCategoryListsAreCachedPerKey) {
  auto& b = make();
  b.add(LoadBookshelfDataEvent{});
  ASSERT_TRUE(waitLoaded());

  b.add(ChangeCategoryEvent{QStringLiteral("cartoon")});
  EXPECT_TRUE(loaded()->isLoadingForCategory(QStringLiteral("cartoon")));  // at once
  EXPECT_EQ(loaded()->selectedCategoryId, QStringLiteral("cartoon"));
  ASSERT_TRUE(waitFor([](const auto& s) { return s.hasCacheForCategory(QStringLiteral("cartoon")); }));
  EXPECT_EQ(loaded()->booksForCategory(QStringLiteral("cartoon")).size(), 5u);  // the five series
  EXPECT_FALSE(loaded()->isLoadingForCategory(QStringLiteral("cartoon")));

  b.add(ChangeCategoryEvent{QStringLiteral("picture_book")});
  b.add(ChangeSubCategoryEvent{QStringLiteral("picture_book"), QStringLiteral("101")});
  ASSERT_TRUE(waitFor([](const auto& s) { return s.booksCache.count(QStringLiteral("picture_book:101")) > 0; }));
  EXPECT_EQ(loaded()->currentCacheKey(), QStringLiteral("picture_book:101"));
  EXPECT_EQ(service_.lastRequest(kCategoryPath)->json()["subCategoryId"], 101);
  EXPECT_EQ(loaded()->booksForCategory(QStringLiteral("picture_book")).size(), 15u);

  // Back to 全部 and to cartoon: both shown from the cache, without a request.
  const int requests = service_.requestCount(kCategoryPath);
  b.add(ChangeSubCategoryEvent{QStringLiteral("picture_book"), std::nullopt});
  EXPECT_EQ(loaded()->currentCacheKey(), QStringLiteral("picture_book"));
  EXPECT_EQ(loaded()->booksForCategory(QStringLiteral("picture_book")).size(), 20u);
  b.add(ChangeCategoryEvent{QStringLiteral("cartoon")});
  EXPECT_FALSE(loaded()->isLoadingForCategory(QStringLiteral("cartoon")));
  QTest::qWait(100);
  EXPECT_EQ(service_.requestCount(kCategoryPath), requests);
}

TEST_F(BookshelfBlocTest, AFailedFirstPageLeavesNoCacheAndIsRequestedAgainLater) {
  auto& b = make();
  b.add(LoadBookshelfDataEvent{});
  ASSERT_TRUE(waitLoaded());
  service_.setFault(kCategoryPath, FakeFault::httpStatus(500).times(1));
  b.add(ChangeCategoryEvent{QStringLiteral("audio")});
  ASSERT_TRUE(waitFor([](const auto& s) { return !s.isLoadingForCategory(QStringLiteral("audio")); }));
  EXPECT_FALSE(loaded()->hasCacheForCategory(QStringLiteral("audio")));
  EXPECT_FALSE(sawError());

  b.add(ChangeCategoryEvent{QStringLiteral("picture_book")});
  b.add(ChangeCategoryEvent{QStringLiteral("audio")});
  ASSERT_TRUE(waitFor([](const auto& s) { return s.hasCacheForCategory(QStringLiteral("audio")); }));
  EXPECT_EQ(loaded()->booksForCategory(QStringLiteral("audio")).size(), 7u);
}

TEST_F(BookshelfBlocTest, ASignInDuringTheLoadDropsTheOldAnswerAndLoadsForTheNewSession) {
  auto& b = make();
  service_.setFault(kCategoryPath, FakeFault::delayBeforeHeaders(400).times(1));
  b.add(LoadBookshelfDataEvent{});
  ASSERT_TRUE(service_.waitForRequests(kCategoryPath, 1));
  AuthSessionService::instance().notifySignedIn();
  ASSERT_TRUE(QTest::qWaitFor([&] { return service_.requestCount(kCategoryPath) >= 2; }, 8000));
  ASSERT_TRUE(waitLoaded());
  QTest::qWait(600);  // the old answer arrives meanwhile and is dropped
  EXPECT_FALSE(sawError());
  EXPECT_EQ(loaded()->booksForCategory(QStringLiteral("picture_book")).size(), 20u);
  EXPECT_EQ(service_.requestCount(kCategoryPath), 2);
}

TEST_F(BookshelfBlocTest, ALateNextPageNeverLandsOnARefreshedList) {
  auto& b = make();
  b.add(LoadBookshelfDataEvent{});
  ASSERT_TRUE(waitLoaded());
  service_.setFault(kCategoryPath, FakeFault::delayBeforeHeaders(400).times(1));
  b.add(LoadMoreResourcesEvent{QStringLiteral("picture_book")});
  ASSERT_TRUE(waitFor([](const auto& s) { return s.isLoadingMore(); }));
  b.add(RefreshBookshelfDataEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return loaded() && !loaded()->booksCache.empty(); }, 8000));
  QTest::qWait(700);
  const BookshelfLoadedState& s = *loaded();
  EXPECT_EQ(s.booksForCategory(QStringLiteral("picture_book")).size(), 20u);
  EXPECT_FALSE(s.isLoadingMore());
  EXPECT_EQ(s.currentPageCache.at(QStringLiteral("picture_book")), 1);
}

TEST_F(BookshelfBlocTest, LeavingACategoryTrimsItsLongListOnce) {
  auto& b = make();
  b.add(LoadBookshelfDataEvent{});
  ASSERT_TRUE(waitLoaded());
  b.add(LoadMoreResourcesEvent{QStringLiteral("picture_book")});
  ASSERT_TRUE(waitFor([](const auto& s) { return s.booksForCategory(QStringLiteral("picture_book")).size() == 24; }));
  b.add(ChangeCategoryEvent{QStringLiteral("cartoon")});
  b.add(TrimCategoryCacheEvent{QStringLiteral("picture_book")});
  ASSERT_TRUE(waitFor([](const auto& s) { return s.booksCache.at(QStringLiteral("picture_book")).size() == 20; }));
  const BookshelfLoadedState& s = *loaded();
  EXPECT_EQ(s.currentPageCache.at(QStringLiteral("picture_book")), 1);
  EXPECT_TRUE(s.hasMoreCache.at(QStringLiteral("picture_book")));  // 20 < 24
  EXPECT_EQ(s.totalCache.at(QStringLiteral("picture_book")), 24);
  EXPECT_EQ(imageCacheClears, 1);

  // Nothing left to cut: no state, no clearing.
  ASSERT_TRUE(waitFor([](const auto& s) { return s.hasCacheForCategory(QStringLiteral("cartoon")); }));
  const size_t states = b.states.size();
  b.add(TrimCategoryCacheEvent{QStringLiteral("picture_book")});
  QTest::qWait(50);
  EXPECT_EQ(imageCacheClears, 1);
  EXPECT_EQ(b.states.size(), states);
}

TEST(BookshelfBannerTagTest, OnlyTheExactNameGreenIsGreen) {
  const QColor green = QColor::fromRgba(0xFF388E3C);
  const QColor blue = QColor::fromRgba(0xFF1976D2);
  const std::vector<std::pair<QString, QColor>> cases = {{"green", green}, {"Green", blue}, {" green", blue},
                                                         {"blue", blue},   {"", blue},      {"#008000", blue},
                                                         {"red", blue}};
  for (const auto& [name, colour] : cases) EXPECT_EQ(BookshelfBloc::bannerTagColor(name), colour) << name.toStdString();
}

TEST(BookshelfLoadedStateTest, HasMoreNeedsTheServersFlagAndRoomBelowTheTotal) {
  struct Case {
    const char* name;
    std::optional<bool> flag;
    std::optional<qint64> total;
    size_t cached;
    bool hasMore;
  };
  const Case cases[] = {
      {"flag true, list full", true, 20, 20, false},
      {"flag true, room left", true, 24, 20, true},
      {"flag false, room left", false, 24, 20, false},
      {"no flag, no total", std::nullopt, std::nullopt, 20, false},
      {"no flag, room left", std::nullopt, 40, 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BookshelfLoadedState s;
    s.selectedCategoryId = QStringLiteral("audio");
    s.selectedSubCategoryCache[QStringLiteral("audio")] = QStringLiteral("7");
    const QString key = QStringLiteral("audio:7");
    EXPECT_EQ(s.currentCacheKey(), key);
    s.booksCache[key] = std::vector<Book>(c.cached);
    if (c.flag) s.hasMoreCache[key] = *c.flag;
    if (c.total) s.totalCache[key] = *c.total;
    EXPECT_EQ(s.hasMore(), c.hasMore);
  }
}

}  // namespace
}  // namespace lk
