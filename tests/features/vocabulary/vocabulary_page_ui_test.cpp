// The 背单词 tab on the real root view against the fake service's word world,
// at phone and desktop sizes: from no plans, a book of a sub-category is added
// through the selection page and the plan sheet (a pace chosen by taps on the
// wheels' numbers) and shows on the tab; in
// 我的词书 a plan is added by search, switched to, edited and deleted; in the
// notebook, removing a word in its sheet drops its row. Long notebook and
// search lists keep only the rows near the view. No QML warning.
#include "core/storage/token_storage_service.h"
#include "features/vocabulary/domain/repositories/word_study_repository.h"
#include "features/vocabulary/presentation/bloc/vocabulary_bloc.h"
#include "features/vocabulary/presentation/pages/vocabulary_page_state.h"
#include "features/vocabulary/presentation/pages/word_book_pages.h"
#include "lanternkit.h"
#include "platform/database/database.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/lazy_list.h"
#include "tests/support/root_view_fixture.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

class VocabularyPageTest : public test::RootViewFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data.isValid());
    qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
    Database::forgetAllForTesting();
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    test::installApiClients(fake.baseUrl());
    test::await(TokenStorageService::saveToken(QStringLiteral("sample-password-token")));
  }
  void TearDown() override {
    unmount();
    credentials.reset();
    Database::forgetAllForTesting();
    qunsetenv("TAVIKORA_DATA_DIR");
  }

  QString suffix() const { return QStringLiteral("_%1x%2").arg(window->width()).arg(window->height()); }
  void shot(const QString& name) {
    settle(350);
    saveScreenshot(name + suffix());
  }
  VocabularyBloc* bloc() { return Lanternkit::current() ? &Lanternkit::current()->vocabularyBloc() : nullptr; }
  bool waitForTab(const QString& status) {
    return QTest::qWaitFor([&] { return bloc()->status() == status && !bloc()->isRefreshing() && bloc()->deletingPlanId() < 0; },
                           8000);
  }
  bool waitForItem(const QString& name) {
    return QTest::qWaitFor([&] { return find(name) && find(name)->isVisible(); }, 15000);
  }
  bool waitForLocation(const QString& location) {
    const bool reached = QTest::qWaitFor([&] { return router().currentLocation() == location; }, 15000);
    EXPECT_TRUE(reached) << router().currentLocation().toStdString() << " instead of " << location.toStdString();
    return reached;
  }
  // The retry-style button of the error view of that name.
  QQuickItem* errorButton(const QString& view) { return find(QStringLiteral("retryButton"), find(view)); }
  template <typename State>
  State* topState() {
    QQuickItem* page = topPage();
    return page ? page->property("pageState").value<State*>() : nullptr;
  }
  // Confirms the plan sheet on top with its preselected pace.
  void confirmPlanSheet(const QString& screenshot = {}) {
    ASSERT_TRUE(waitForItem(QStringLiteral("word-study-plan-confirm")));
    if (!screenshot.isEmpty()) shot(screenshot);
    else settle();
    click(find(QStringLiteral("word-study-plan-confirm")));
  }
  // Opens 我的词书 from the word book card.
  void openMyWordBooks() {
    settle();  // the tab takes taps only once the pages above it have gone
    click(find(QStringLiteral("vocabulary-switch-word-book")));
    ASSERT_TRUE(waitForItem(QStringLiteral("word-book-bottom-sheet")));
    settle();
  }
  int planCount() { return bloc()->wordBooks().size(); }

  void walkTheTab(QSize size) {
    mount(size);
    // No plans to begin with.
    const auto study = Lanternkit::current()->wordStudyRepository();
    test::await(study->deletePlan(101));
    test::await(study->deletePlan(102));
    router().go("/?tab=vocabulary");
    ASSERT_TRUE(waitForTab("empty"));
    shot(QStringLiteral("vocabulary_empty"));

    // Add a book of the sub-category 三年级 (category 小学同步).
    click(errorButton(QStringLiteral("vocabulary-empty")));
    ASSERT_TRUE(waitForLocation(QStringLiteral("/word-book-select")));
    auto* select = topState<WordBookSelectPageState>();
    ASSERT_TRUE(select);
    ASSERT_TRUE(QTest::qWaitFor([&] { return select->bloc()->status() == "loaded" && !select->bloc()->isLoadingBooks(); }, 15000));
    settle();  // the page takes no input while it slides in
    ASSERT_TRUE(find(QStringLiteral("categoryTab_2")));
    click(find(QStringLiteral("categoryTab_2")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return select->bloc()->selectedSubCategoryId() == QVariant(QStringLiteral("21")) &&
                                             select->bloc()->books()->count() == 20; },
                                8000));
    ASSERT_TRUE(waitForItem(QStringLiteral("word-book-select-card-0")));
    shot(QStringLiteral("word_book_select"));
    click(find(QStringLiteral("word-book-select-card-0")));
    // Taps on the shown numbers of either wheel choose them.
    ASSERT_TRUE(waitForItem(QStringLiteral("word-study-plan-confirm")));
    settle();
    QQuickItem* planSheet = find(QStringLiteral("word-study-plan-sheet"));
    const QVariantList paces = planSheet->property("plans").toList();
    const int first = planSheet->property("selected").toInt();
    ASSERT_LT(first + 2, paces.size());
    EXPECT_EQ(paces[first].toMap().value("dailyWords").toInt(), 20) << "the first pace of at least 20 a day";
    click(find(QStringLiteral("word-study-plan-words-%1").arg(first + 2)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return planSheet->property("selected").toInt() == first + 2; }, 5000));
    settle();
    click(find(QStringLiteral("word-study-plan-days-%1").arg(first + 1)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return planSheet->property("selected").toInt() == first + 1; }, 5000));
    confirmPlanSheet(QStringLiteral("word_study_plan_sheet"));
    ASSERT_TRUE(fake.waitForRequests(QStringLiteral("/v2/word-study/plan/create"), 1, 15000));
    ASSERT_TRUE(waitForLocation(QStringLiteral("/?tab=vocabulary")));
    ASSERT_TRUE(waitForTab("loaded"));
    EXPECT_EQ(bloc()->selectedBook().value("name").toString(), QStringLiteral("三年级核心词汇"));
    const int firstPlan = bloc()->selectedPlanId();
    const auto created = fake.lastRequest(QStringLiteral("/v2/word-study/plan/create"))->json();
    EXPECT_EQ(created["wordBookId"], 2101);
    EXPECT_EQ(created["dailyNewWords"], paces[first + 1].toMap().value("dailyWords").toInt()) << "the tapped pace";
    ASSERT_TRUE(waitForItem(QStringLiteral("vocabulary-start-learning")));
    shot(QStringLiteral("vocabulary_tab"));

    // 我的词书: add a second book through the search.
    openMyWordBooks();
    shot(QStringLiteral("word_book_sheet"));
    click(find(QStringLiteral("word-book-sheet-add")));
    ASSERT_TRUE(waitForLocation(QStringLiteral("/word-book-select")));
    settle();
    click(find(QStringLiteral("word-book-select-search")));
    ASSERT_TRUE(waitForLocation(QStringLiteral("/word-book-search")));
    auto* search = topState<WordBookSearchPageState>();
    ASSERT_TRUE(search);
    search->bloc()->search(QStringLiteral("phonics"));
    ASSERT_TRUE(waitForItem(QStringLiteral("word-book-search-1002")));
    shot(QStringLiteral("word_book_search"));
    click(find(QStringLiteral("word-book-search-1002")));
    confirmPlanSheet();
    ASSERT_TRUE(waitForLocation(QStringLiteral("/?tab=vocabulary")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return planCount() == 2 && !bloc()->isRefreshing(); }, 15000));
    EXPECT_EQ(bloc()->selectedBook().value("name").toString(), QStringLiteral("Phonics 进阶"));
    const int secondPlan = bloc()->selectedPlanId();
    EXPECT_NE(secondPlan, firstPlan);

    // Switch back to the first plan.
    openMyWordBooks();
    click(find(QStringLiteral("word-book-sheet-card-0")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc()->selectedPlanId() == firstPlan; }, 10000));
    settle();

    // Edit it: the sheet closes and the editor saves the plan's pace.
    openMyWordBooks();
    click(find(QStringLiteral("word-book-sheet-0-edit")));
    ASSERT_TRUE(waitForItem(QStringLiteral("word-study-plan-confirm")));
    settle();
    click(find(QStringLiteral("word-study-plan-confirm")));
    ASSERT_TRUE(fake.waitForRequests(QStringLiteral("/v2/word-study/plan/update"), 1, 15000));
    EXPECT_EQ(fake.lastRequest(QStringLiteral("/v2/word-study/plan/update"))->json()["planId"], firstPlan);
    ASSERT_TRUE(waitForTab("loaded"));
    settle();

    // Delete the second plan: asked first, the sheet stays and shows one plan.
    openMyWordBooks();
    click(find(QStringLiteral("word-book-sheet-delete-1")));
    ASSERT_TRUE(waitForItem(QStringLiteral("confirmation-confirm")));
    settle();
    click(find(QStringLiteral("confirmation-confirm")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return planCount() == 1 && bloc()->deletingPlanId() < 0; }, 15000));
    EXPECT_TRUE(find(QStringLiteral("word-book-bottom-sheet")));
    EXPECT_EQ(bloc()->selectedPlanId(), firstPlan);
    router().pop();
    settle();

    // The notebook: removing a word in its sheet drops its row.
    click(find(QStringLiteral("vocabulary-notebook-button")));
    ASSERT_TRUE(waitForLocation(QStringLiteral("/word-notebook")));
    ASSERT_TRUE(waitForItem(QStringLiteral("word-notebook-row-2")));
    shot(QStringLiteral("word_notebook"));
    auto* notebook = topState<WordNotebookPageState>();
    ASSERT_TRUE(notebook);
    click(find(QStringLiteral("word-notebook-row-0")));
    ASSERT_TRUE(waitForItem(QStringLiteral("word-detail-favorite-button")));
    // The button answers once the word's favourite state has loaded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("word-detail-favorite-button"))->isEnabled(); }, 15000));
    settle();
    click(find(QStringLiteral("word-detail-favorite-button")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return notebook->bloc()->state().words.size() == 2; }, 15000));
    EXPECT_FALSE(notebook->bloc()->state().words.contains(QStringLiteral("apple")));
    EXPECT_FALSE(fake.requestsTo(QStringLiteral("/v2/word-study/notebook/words/remove")).isEmpty());
  }

  // A long list at either end (see test::expectOnlyRowsNearTheView).
  void checkKeepsOnlyRowsNearTheView(QQuickItem* list, const QString& first, const QString& last, const QString& shot) {
    test::expectOnlyRowsNearTheView(
        list, first, last, [this](const QString& name) { return find(name); }, [this] { settle(300); },
        [&] { saveScreenshot(shot + suffix()); });
  }

  QTemporaryDir data;
  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
};

TEST_F(VocabularyPageTest, LongNotebookAndSearchListsKeepOnlyTheRowsNearTheView) {
  static constexpr int kWords = 150;
  fake.overrideRoute(QStringLiteral("GET"), QStringLiteral("/v2/word-study/notebook/words"), [](const test::FakeRequest&) {
    nlohmann::ordered_json words = nlohmann::ordered_json::array();
    for (int i = 0; i < kWords; ++i) words.push_back(QStringLiteral("word%1").arg(i).toStdString());
    return test::FakeResponse::json({{"code", 200},
                                     {"msg", "success"},
                                     {"result", {{"type", "favorite"}, {"total", kWords}, {"words", words}}}});
  });
  for (const QSize size : {QSize(375, 812), QSize(1280, 720)}) {
    mount(size);
    router().push(QStringLiteral("/word-notebook"), QVariant(101));  // the word book's id
    ASSERT_TRUE(waitForLocation(QStringLiteral("/word-notebook")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          auto* notebook = topState<WordNotebookPageState>();
          return notebook && notebook->bloc()->state().words.size() == kWords;
        },
        15000));
    ASSERT_TRUE(waitForItem(QStringLiteral("word-notebook-row-0")));
    settle();
    checkKeepsOnlyRowsNearTheView(find(QStringLiteral("word-notebook-list")), QStringLiteral("word-notebook-row-0"),
                                  QStringLiteral("word-notebook-row-%1").arg(kWords - 1),
                                  QStringLiteral("word_notebook_end"));
    EXPECT_EQ(find(QStringLiteral("word-notebook-word-text-0"))->property("text").toString(), QStringLiteral("word0"));

    // 45 books in three pages.
    router().push(QStringLiteral("/word-book-search"));
    ASSERT_TRUE(waitForLocation(QStringLiteral("/word-book-search")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return topState<WordBookSearchPageState>() != nullptr; }, 5000));
    WordBookSearchBloc* books = topState<WordBookSearchPageState>()->bloc();
    books->search(QStringLiteral("三年级"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return books->books()->count() == 20; }, 15000));
    settle();
    QQuickItem* grid = find(QStringLiteral("word-book-search-results"));
    ASSERT_TRUE(grid);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          test::scrollListToEnd(grid);
          return books->books()->count() == 45 && !books->hasMore() && !books->isLoadingMore();
        },
        15000));
    const auto card = [&](int row) {
      return QStringLiteral("word-book-search-%1").arg(books->books()->books()[size_t(row)].id);
    };
    checkKeepsOnlyRowsNearTheView(grid, card(0), card(44), QStringLiteral("word_book_search_end"));
  }
}

TEST_F(VocabularyPageTest, PlansBooksAndTheNotebookOnAPhone) { walkTheTab({375, 812}); }
TEST_F(VocabularyPageTest, PlansBooksAndTheNotebookOnADesktop) { walkTheTab({1280, 720}); }

}  // namespace
}  // namespace lk
