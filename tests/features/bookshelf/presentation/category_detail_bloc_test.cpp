// The category detail and catalog controllers against the sample service
// over loopback: first loads with and without a sub-category code, the
// per-sub-category caches, paging, identity merging, answers a newer load
// makes stale, and a failed sub category retried.
#include <gtest/gtest.h>

#include "core/network/dio_client.h"
#include "features/bookshelf/data/repositories/bookshelf_repository_impl.h"
#include "features/bookshelf/presentation/bloc/bookshelf_catalog_bloc.h"
#include "features/bookshelf/presentation/bloc/category_detail_bloc.h"
#include "tests/features/bookshelf/presentation/browse_test_support.h"

namespace lk {
namespace {

using test::FakeResponse;
using test::HeldBrowseRoute;
using test::waitUntil;
using CategoryJson = nlohmann::ordered_json;

const QString kCategoryDetailPath = QStringLiteral("/v2/resource/getCategoryDetail");

class CategoryDetailBlocTest : public test::AppServicesTest {
 protected:
  void SetUp() override {
    AppServicesTest::SetUp();
    repository = std::make_shared<BookshelfRepositoryImpl>(BookshelfApi(DioClient::dio()));
  }
  void TearDown() override {
    bloc.reset();
    catalog.reset();
    repository.reset();
    AppServicesTest::TearDown();
  }
  CategoryDetailBloc& make(std::optional<QString> code = std::nullopt) {
    bloc = std::make_unique<CategoryDetailBloc>(GetCategoryDetailUseCase(repository), code);
    return *bloc;
  }
  BookshelfCatalogBloc& makeCatalog(const QString& type, std::optional<QString> code = std::nullopt) {
    catalog =
        std::make_unique<BookshelfCatalogBloc>(std::make_shared<GetBookshelfCategoryPage>(repository), type, code);
    return *catalog;
  }
  const CategoryDetailLoadedState* loaded() const { return bloc->loaded(); }
  bool waitSettled() {
    return waitUntil([&] {
      return (loaded() && !loaded()->isSelectionLoading() && !loaded()->isLoadingMore) ||
             std::holds_alternative<CategoryDetailErrorState>(bloc->state());
    });
  }
  // A page answer of `count` picture books starting at `firstId`.
  static FakeResponse categoryPage(int firstId, int count, bool hasMore, int total) {
    CategoryJson items = CategoryJson::array();
    for (int i = 0; i < count; ++i)
      items.push_back({{"id", firstId + i}, {"resourceType", "picture_book"}, {"title", "B"}});
    return FakeResponse::ok(
        {{"categoryInfo", {{"id", 1}, {"categoryCode", "picture_book"}, {"categoryName", "绘本"}}},
         {"subCategoryList", CategoryJson::array()},
         {"bookList", {{"pageNo", 1}, {"pageSize", 30}, {"total", total}, {"hasMore", hasMore}, {"items", items}}}});
  }

  std::shared_ptr<BookshelfRepositoryImpl> repository;
  std::unique_ptr<CategoryDetailBloc> bloc;
  std::unique_ptr<BookshelfCatalogBloc> catalog;
};

TEST_F(CategoryDetailBlocTest, WholeCategoryThenCachedSubCategoriesAndAllWithoutRequests) {
  make().load(QStringLiteral("picture_book"));
  ASSERT_TRUE(waitSettled());
  const CategoryDetailLoadedState& s = *loaded();
  EXPECT_EQ(s.categoryName, QStringLiteral("绘本"));
  EXPECT_EQ(s.subCategories.size(), 3u);
  EXPECT_FALSE(s.selectedSubCategoryId.has_value());
  EXPECT_EQ(service_.lastRequest(kCategoryDetailPath)->json()["pageSize"], 30);
  EXPECT_EQ(CategoryDetailBloc::searchHintFor(s), QStringLiteral("在「绘本」分类中搜索"));

  bloc->changeSubCategory(QStringLiteral("102"));
  ASSERT_TRUE(waitUntil(
      [&] { return loaded()->booksCache.count(QStringLiteral("102")) > 0 && !loaded()->isSelectionLoading(); }));
  EXPECT_EQ(loaded()->selectedSubCategoryCode, std::optional<QString>(QStringLiteral("level_b")));
  EXPECT_EQ(CategoryDetailBloc::searchHintFor(*loaded()), QStringLiteral("在「绘本」中的「B级」分类中搜索"));
  const SearchParams search = CategoryDetailBloc::searchParamsFor(*loaded());
  EXPECT_EQ(search.sourceType, SearchSourceType::category);
  EXPECT_EQ(search.scopeCode, QStringLiteral("picture_book"));
  EXPECT_EQ(search.subCategoryCode, std::optional<QString>(QStringLiteral("level_b")));
  EXPECT_EQ(search.subCategoryName, std::optional<QString>(QStringLiteral("B级")));

  const int requests = static_cast<int>(service_.requestsTo(kCategoryDetailPath).size());
  bloc->changeSubCategory(QStringLiteral("__all__"));
  bloc->changeSubCategory(QStringLiteral("102"));
  bloc->changeSubCategory(QString());
  ASSERT_TRUE(waitUntil([&] { return !loaded()->selectedSubCategoryId.has_value(); }));
  QTest::qWait(50);
  EXPECT_EQ(static_cast<int>(service_.requestsTo(kCategoryDetailPath).size()), requests);
  EXPECT_FALSE(loaded()->selectedSubCategoryCode.has_value());
}

TEST_F(CategoryDetailBlocTest, AnInitialCodeIsTrimmedResolvedWithOneItemAndUnusableCodesAreUnavailable) {
  make(QStringLiteral("  level_b ")).load(QStringLiteral("picture_book"));
  ASSERT_TRUE(waitSettled());
  const auto requests = service_.requestsTo(kCategoryDetailPath);
  ASSERT_EQ(requests.size(), 2);
  EXPECT_EQ(requests[0].json()["pageSize"], 1);
  EXPECT_EQ(requests[1].json()["subCategoryId"], 102);
  EXPECT_EQ(loaded()->selectedSubCategoryId, std::optional<QString>(QStringLiteral("102")));
  // The whole category was not loaded with a code: choosing 全部 asks for it.
  bloc->changeSubCategory(QString());
  ASSERT_TRUE(service_.waitForRequests(kCategoryDetailPath, 3));

  for (const char* code : {"nope", "twin"}) {
    SCOPED_TRACE(code);
    service_.overrideRoute(QStringLiteral("POST"), kCategoryDetailPath, [](const test::FakeRequest&) {
      return FakeResponse::ok(CategoryJson::parse(R"({"categoryInfo":{"id":1,"categoryCode":"c","categoryName":"C"},
        "subCategoryList":[{"id":5,"categoryCode":"twin","categoryName":"A"},{"id":6,"categoryCode":"twin","categoryName":"B"}]})"));
    });
    make(QString::fromLatin1(code)).load(QStringLiteral("c"));
    ASSERT_TRUE(waitSettled());
    const auto* error = std::get_if<CategoryDetailErrorState>(&bloc->state());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, QStringLiteral("该分类暂不可用"));
    EXPECT_EQ(error->errorType, QStringLiteral("category_unavailable"));
  }
}

TEST_F(CategoryDetailBlocTest, LoadMoreAppendsKeepsTotalsAndAnEmptyPageEnds) {
  HeldBrowseRoute pages(service_, QStringLiteral("POST"), kCategoryDetailPath);
  make().load(QStringLiteral("picture_book"));
  ASSERT_TRUE(pages.waitPending(1));
  pages.release(categoryPage(1, 30, true, 70));
  ASSERT_TRUE(waitSettled());
  bloc->loadMore();
  bloc->loadMore();
  ASSERT_TRUE(pages.waitPending(1));
  EXPECT_TRUE(loaded()->isLoadingMore);
  EXPECT_EQ(pages.request().json()["pageNo"], 2);
  pages.release(categoryPage(31, 30, true, 0));
  ASSERT_TRUE(waitSettled());
  EXPECT_EQ(loaded()->selectionBooks().size(), 60u);
  EXPECT_EQ(loaded()->totalCache.at(std::nullopt), 70);  // a total of 0 keeps the earlier one
  bloc->loadMore();
  ASSERT_TRUE(pages.waitPending(1));
  pages.release(categoryPage(0, 0, true, 70));
  ASSERT_TRUE(waitSettled());
  EXPECT_FALSE(loaded()->hasMore());
  EXPECT_EQ(loaded()->currentPage(), 2);
}

TEST_F(CategoryDetailBlocTest, AnswersOfAnOlderLoadAreDroppedAndFailuresKeepTheState) {
  HeldBrowseRoute pages(service_, QStringLiteral("POST"), kCategoryDetailPath);
  make().load(QStringLiteral("picture_book"));
  ASSERT_TRUE(pages.waitPending(1));
  pages.release();
  ASSERT_TRUE(waitSettled());
  bloc->changeSubCategory(QStringLiteral("101"));
  ASSERT_TRUE(pages.waitPending(1));
  bloc->load(QStringLiteral("picture_book"));  // a retry overtakes it
  ASSERT_TRUE(pages.waitPending(2));
  pages.release(categoryPage(9000, 1, false, 1));  // the sub category's late page
  pages.release();
  ASSERT_TRUE(waitSettled());
  EXPECT_EQ(loaded()->booksCache.count(QStringLiteral("101")), 0u);
  EXPECT_FALSE(loaded()->selectedSubCategoryId.has_value());

  bloc->changeSubCategory(QStringLiteral("101"));
  ASSERT_TRUE(pages.waitPending(1));
  pages.release(FakeResponse::fail(500, QStringLiteral("坏了")));
  ASSERT_TRUE(waitSettled());
  EXPECT_EQ(loaded()->booksCache.count(QStringLiteral("101")), 0u);
  // The failure shows as such (with its retry), never as placeholders that wait for nothing.
  EXPECT_TRUE(bloc->selectionFailed());
  EXPECT_FALSE(bloc->showPlaceholders());
  bloc->retrySelection();
  ASSERT_TRUE(pages.waitPending(1));
  EXPECT_FALSE(bloc->selectionFailed());
  EXPECT_TRUE(bloc->showPlaceholders());
  pages.release(categoryPage(9100, 2, false, 2));
  ASSERT_TRUE(waitSettled());
  EXPECT_FALSE(bloc->selectionFailed());
  EXPECT_EQ(loaded()->selectedSubCategoryId, std::optional<QString>(QStringLiteral("101")));
  EXPECT_EQ(loaded()->selectionBooks().size(), 2u);

  pages.stopHolding();
  service_.setFault(kCategoryDetailPath, test::FakeFault::httpStatus(500));
  bloc->load(QStringLiteral("picture_book"));
  ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<CategoryDetailErrorState>(bloc->state()); }));
  const auto& error = std::get<CategoryDetailErrorState>(bloc->state());
  EXPECT_TRUE(error.message.startsWith(QStringLiteral("加载分类数据失败: "))) << error.message.toStdString();
  EXPECT_EQ(error.errorType, QStringLiteral("network_error"));
}

TEST_F(CategoryDetailBlocTest, CatalogMergesPagesByIdentityAndKeepsItsListWhenANextPageFails) {
  HeldBrowseRoute pages(service_, QStringLiteral("POST"), kCategoryDetailPath);
  auto& c = makeCatalog(QStringLiteral("picture_book"));
  c.load(false);
  ASSERT_TRUE(pages.waitPending(1));
  EXPECT_EQ(pages.request().json()["pageSize"], 20);
  CategoryJson first =
      CategoryJson::parse(R"({"categoryInfo":{"id":1,"categoryCode":"picture_book","categoryName":"绘本"},
    "bookList":{"pageNo":1,"pageSize":20,"total":5,"hasMore":true,"items":[
      {"id":1,"resourceType":"picture_book","title":"a"},{"id":1,"resourceType":"picture_book_album","title":"b"},
      {"id":1,"resourceType":"picture_book","title":"again"}]}})");
  pages.release(FakeResponse::ok(first));
  ASSERT_TRUE(waitUntil([&] { return c.loaded() != nullptr; }));
  EXPECT_EQ(c.loaded()->items.size(), 2u);  // same id, other type: both kept

  c.loadMore();
  c.loadMore();
  ASSERT_TRUE(pages.waitPending(1));
  pages.release(FakeResponse::fail(500, QStringLiteral("坏了")));
  ASSERT_TRUE(waitUntil([&] { return c.loaded()->loadMoreFailed; }));
  EXPECT_EQ(pages.pending(), 0);
  EXPECT_EQ(c.loaded()->items.size(), 2u);
  EXPECT_EQ(c.loaded()->page, 1);

  c.loadMore();
  ASSERT_TRUE(pages.waitPending(1));
  EXPECT_EQ(pages.request().json()["pageNo"], 2);
  // A reload overtakes the next page.
  c.load(true);
  ASSERT_TRUE(pages.waitPending(2));
  pages.release(FakeResponse::ok(first));
  pages.release();
  ASSERT_TRUE(waitUntil([&] { return c.loaded() && c.loaded()->items.size() == 20u; }));
  EXPECT_EQ(c.loaded()->page, 1);
  EXPECT_EQ(c.loaded()->items.front().id, 301);
}

TEST_F(CategoryDetailBlocTest, CatalogWithAnUnusableCodeIsUnavailable) {
  auto& c = makeCatalog(QStringLiteral("picture_book"), QStringLiteral("no_such_code"));
  c.load(false);
  ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<BookshelfCatalogErrorState>(c.state()); }));
  EXPECT_TRUE(std::get<BookshelfCatalogErrorState>(c.state()).unavailable);
  service_.setFault(kCategoryDetailPath, test::FakeFault::httpStatus(500));
  auto& d = makeCatalog(QStringLiteral("picture_book"));
  d.load(false);
  ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<BookshelfCatalogErrorState>(d.state()); }));
  EXPECT_FALSE(std::get<BookshelfCatalogErrorState>(d.state()).unavailable);
}

}  // namespace
}  // namespace lk
