// The word book catalogue's controller against the fake service's tree
// (1 自然拼读 without children; 2 小学同步 > 21 三年级 with 45 books): the first
// selection, books page by page, and replies that a newer request or another
// selection made stale.
#include "core/network/dio_client.h"
#include "features/vocabulary/data/repositories/word_study_repository_impl.h"
#include "features/vocabulary/presentation/bloc/word_book_catalog_bloc.h"
#include "tests/features/vocabulary/held_fake_routes.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lk {
namespace {

using Json = nlohmann::ordered_json;
const QString kBooks = QStringLiteral("/v2/word-study/books");

WordBookCategory catalogNode(int id, std::vector<WordBookCategory> children = {}) {
  return WordBookCategory{id, QStringLiteral("c%1").arg(id), 0, std::move(children)};
}

TEST(WordBookCatalogSelectionTest, ChoosesTheFirstSelectionFromTheInitialCategory) {
  const std::vector<WordBookCategory> tree{catalogNode(1), catalogNode(2, {catalogNode(21, {catalogNode(211)}), catalogNode(22)}),
                                           catalogNode(3, {catalogNode(31)}), catalogNode(4, {catalogNode(1)})};
  using Sel = std::optional<WordBookCatalogSelection>;
  struct Case {
    const char* name;
    std::vector<WordBookCategory> categories;
    std::optional<int> initial;
    Sel expected;
  };
  const std::vector<Case> cases{
      {"no initial id: the first category and its first child", tree, std::nullopt, WordBookCatalogSelection{1, {}}},
      {"a top level category opens its first child", tree, 2, WordBookCatalogSelection{2, 21}},
      {"a child opens with its parent", tree, 22, WordBookCatalogSelection{2, 22}},
      {"a grandchild is not matched", tree, 211, std::nullopt},
      {"an id found twice", tree, 1, std::nullopt},
      {"zero", tree, 0, std::nullopt},
      {"negative", tree, -3, std::nullopt},
      {"unknown", tree, 99, std::nullopt},
      {"empty tree", {}, 2, std::nullopt},
      {"empty tree without an id", {}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WordBookCatalogBloc::initialSelection(c.categories, c.initial), c.expected);
  }
  EXPECT_EQ(WordBookCatalogBloc::initialSelection({catalogNode(3, {catalogNode(31)})}, std::nullopt),
            (WordBookCatalogSelection{3, 31}));
}

class WordBookCatalogBlocTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
  }
  void TearDown() override {
    bloc.reset();
    client.reset();
    DataDirTest::TearDown();
  }
  void make(std::optional<int> initial) {
    bloc = std::make_unique<WordBookCatalogBloc>(std::make_shared<WordStudyRepositoryImpl>(WordStudyApi(*client)), initial);
  }
  const WordBookCatalogLoadedState& loaded() { return std::get<WordBookCatalogLoadedState>(bloc->state()); }
  bool booksSettled() {
    return QTest::qWaitFor(
        [this] { return bloc->status() != "loading" && !bloc->isLoadingBooks() && !bloc->isLoadingMore(); }, 5000);
  }

  test::FakeService fake;
  test::TestCredentials credentials;
  std::unique_ptr<HttpClient> client;
  std::unique_ptr<WordBookCatalogBloc> bloc;
};

TEST_F(WordBookCatalogBlocTest, ASubCategoryOpensWithItsParentAndPagesThroughItsBooks) {
  make(21);
  bloc->load();
  EXPECT_EQ(bloc->status(), "loading");
  ASSERT_TRUE(booksSettled());
  EXPECT_EQ(bloc->selectedCategoryId(), "2");
  EXPECT_EQ(bloc->selectedSubCategoryId(), QVariant(QStringLiteral("21")));
  EXPECT_EQ(bloc->books()->count(), 20);
  EXPECT_EQ(bloc->total(), 45);
  EXPECT_EQ(fake.lastRequest(kBooks)->queryValue("categoryId"), "21");

  bloc->loadMore();
  bloc->loadMore();  // ignored while one runs
  ASSERT_TRUE(booksSettled());
  bloc->loadMore();
  ASSERT_TRUE(booksSettled());
  EXPECT_EQ(bloc->books()->count(), 45);
  EXPECT_FALSE(bloc->hasMore());
  const int asked = fake.requestCount(kBooks);
  bloc->loadMore();
  EXPECT_EQ(fake.requestCount(kBooks), asked) << "nothing more to ask for";
  EXPECT_EQ(fake.lastRequest(kBooks)->queryValue("pageNo"), "3");

  // A category without children loads by its own id; the same one again asks nothing.
  bloc->selectCategory(QStringLiteral("1"));
  ASSERT_TRUE(booksSettled());
  EXPECT_EQ(bloc->selectedSubCategoryId(), QVariant());
  EXPECT_EQ(fake.lastRequest(kBooks)->queryValue("categoryId"), "1");
  const int before = fake.requestCount(kBooks);
  bloc->selectCategory(QStringLiteral("1"));
  bloc->selectCategory(QStringLiteral("x"));
  EXPECT_EQ(fake.requestCount(kBooks), before);
}

TEST_F(WordBookCatalogBlocTest, AnUnusableInitialCategoryOrAnEmptyTreeIsReported) {
  make(211);
  bloc->load();
  ASSERT_TRUE(booksSettled());
  EXPECT_EQ(bloc->status(), "error");
  EXPECT_EQ(bloc->errorMessage(), QStringLiteral("该词书分类暂不可用，请稍后重试"));

  fake.overrideRoute("GET", "/v2/word-study/categories", [](const test::FakeRequest&) {
    return test::FakeResponse::json(
        Json{{"code", 200}, {"msg", "ok"}, {"result", {{"categories", Json::array()}}}, {"systemTime", 0}});
  });
  make(std::nullopt);
  bloc->load();
  ASSERT_TRUE(booksSettled());
  EXPECT_EQ(bloc->status(), "loaded");
  EXPECT_TRUE(bloc->categoryTabs().isEmpty());
}

TEST_F(WordBookCatalogBlocTest, AnOlderFirstPageIsDroppedWhenTheSelectionMovedOn) {
  make(std::nullopt);
  test::HeldRoute books(fake, "GET", kBooks);
  bloc->load();
  ASSERT_TRUE(books.waitForHeld(1));  // category 1
  bloc->selectCategory(QStringLiteral("2"));
  ASSERT_TRUE(books.waitForHeld(2));  // its child 21
  books.release(1);
  ASSERT_TRUE(booksSettled());
  books.release(0);
  QTest::qWait(150);
  EXPECT_EQ(bloc->selectedCategoryId(), "2");
  EXPECT_EQ(bloc->total(), 45) << "only the new category's books";
}

TEST_F(WordBookCatalogBlocTest, AFailedFurtherPageKeepsTheBooksAndTheNextTryAsksTheSamePage) {
  make(21);
  bloc->load();
  ASSERT_TRUE(booksSettled());
  QSignalSpy failed(bloc.get(), &WordBookCatalogBloc::paginationFailed);
  fake.setFault(kBooks, test::FakeFault::httpStatus(500).times(1));
  bloc->loadMore();
  ASSERT_TRUE(booksSettled());
  EXPECT_EQ(bloc->books()->count(), 20);
  EXPECT_FALSE(bloc->paginationError().isEmpty());
  EXPECT_EQ(failed.count(), 1);
  bloc->loadMore();
  EXPECT_TRUE(bloc->paginationError().isEmpty()) << "a new try clears the error";
  ASSERT_TRUE(booksSettled());
  EXPECT_EQ(bloc->books()->count(), 40);
  EXPECT_EQ(fake.lastRequest(kBooks)->queryValue("pageNo"), "2");
}

TEST_F(WordBookCatalogBlocTest, AReplyAfterTheControllerClosedChangesNothing) {
  make(21);
  test::HeldRoute books(fake, "GET", kBooks);
  bloc->load();
  ASSERT_TRUE(books.waitForHeld(1));
  bloc.reset();
  books.release(0);
  QTest::qWait(150);
}

}  // namespace
}  // namespace lk
