// The search pages in the real root view against the sample service over
// loopback, at the desktop size (two panels), a tall window and the phone
// size (one column): searching from the bar and from a history pill, the
// category tabs with their totals and the one-time guide, paging by scrolling
// (page 2 asked for once, a failed page retried), cards opening the reader
// and an album, the field focused at once and a hot keyword filling it.
#include <gtest/gtest.h>

#include <QTest>

#include "features/bookshelf/presentation/pages/album_detail_params.h"
#include "features/reading/presentation/reading_params.h"
#include "features/search/presentation/bloc/search_bloc.h"
#include "features/search/presentation/search_params.h"
#include "tests/features/bookshelf/bookshelf_view_fixture.h"
#include "tests/support/fake_service/sample/search_sample.h"

namespace lk {
namespace {

struct SearchSize {
  const char* name;
  QSize size;
  bool twoPanel;
};

class SearchPagesViewTest : public test::BookshelfViewFixture, public ::testing::WithParamInterface<SearchSize> {
 protected:
  void SetUp() override {
    BookshelfViewFixture::SetUp();
    // Page 2 of the picture books fails once, then answers.
    fake.overrideRoute(QStringLiteral("GET"), kSearch, [this](const test::FakeRequest& r) {
      if (r.queryValue(QStringLiteral("resourceType")) == QStringLiteral("picture_book") &&
          r.queryValue(QStringLiteral("pageNo")) == QStringLiteral("2") && secondPageFailures-- > 0)
        return test::FakeResponse::fail(500, QStringLiteral("busy"));
      return sample.search(r);
    });
  }

  SearchBloc* blocOf(QQuickItem* page) { return page ? page->property("bloc").value<SearchBloc*>() : nullptr; }
  QQuickItem* resultPage() { return find(QStringLiteral("searchResultPage")); }
  int secondPageRequests() {
    int n = 0;
    for (const auto& r : fake.requestsTo(kSearch))
      if (r.queryValue(QStringLiteral("resourceType")) == QStringLiteral("picture_book") &&
          r.queryValue(QStringLiteral("pageNo")) == QStringLiteral("2"))
        ++n;
    return n;
  }
  void scrollBy(QQuickItem* list, qreal steps) {
    for (int i = 0; i < steps; ++i) {
      const qreal end = list->property("originY").toReal() + list->property("contentHeight").toReal() - list->height();
      const qreal y = std::min(end, list->property("contentY").toReal() + 120);
      list->setProperty("contentY", y);
      QTest::qWait(20);
    }
  }
  void typeAndSearch(const QString& keyword) {
    QQuickItem* field = find(QStringLiteral("searchField"));
    ASSERT_TRUE(field);
    field->setProperty("text", keyword);
    click(find(QStringLiteral("searchBarButton")));
  }
  // Brings a card into view and taps it.
  void tapCard(const QString& name, const QString& gridName) {
    QQuickItem* grid = find(gridName);
    ASSERT_TRUE(grid);
    grid->setProperty("contentY", grid->property("originY").toReal());
    QTest::qWait(100);
    QQuickItem* card = find(name);
    ASSERT_TRUE(card) << name.toStdString();
    click(card);
  }

  const QString kSearch = QStringLiteral("/v2/resource/search");
  test::SearchSample sample;
  int secondPageFailures = 1;
};

TEST_P(SearchPagesViewTest, SearchesPagesGuidesAndOpensResults) {
  const SearchSize c = GetParam();
  credentials->preferences().setStringList(QStringLiteral("search_history"), {QStringLiteral("Forest"), QStringLiteral("Level")});
  mount(c.size);
  auto opened = router().push(QStringLiteral("/search"), QVariant::fromValue(SearchParams::global()));
  ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("hotPill-0")) != nullptr && find(QStringLiteral("historyPill-1")); }));
  settle(500);
  saveScreenshot(QStringLiteral("search_page_") + c.name);
  QQuickItem* searchPage = find(QStringLiteral("searchPage"));
  EXPECT_EQ(searchPage->property("twoPanel").toBool(), c.twoPanel);

  // A search from the bar: stored first in the history, results in the panel or on a pushed page.
  typeAndSearch(QStringLiteral("  绘本 "));
  ASSERT_TRUE(waitFor([&] { return blocOf(resultPage()) && blocOf(resultPage())->stateKind() == QStringLiteral("loaded"); }));
  EXPECT_EQ(router().stack().size(), c.twoPanel ? 2u : 3u);
  EXPECT_EQ(blocOf(searchPage)->historyKeywords().front(), QStringLiteral("绘本"));
  SearchBloc* results = blocOf(resultPage());
  EXPECT_EQ(results->keyword(), QStringLiteral("绘本"));
  EXPECT_EQ(find(QStringLiteral("searchResultTitle"))->property("text").toString(), QStringLiteral("\"绘本\"的搜索结果"));
  EXPECT_EQ(find(QStringLiteral("searchResultBack"))->isVisible(), !c.twoPanel);
  QStringList labels;
  for (const QVariant& tab : results->tabs()) labels << tab.toMap()[QStringLiteral("label")].toString();
  EXPECT_EQ(labels, (QStringList{QStringLiteral("合辑（2）"), QStringLiteral("专辑（6）"), QStringLiteral("绘本（28）")}));

  // The guide shows once, pointing at the second pill; its button stores the flag.
  ASSERT_TRUE(waitFor([&] { QQuickItem* g = find(QStringLiteral("search-category-guide")); return g && g->isVisible(); }));
  EXPECT_TRUE(find(QStringLiteral("search-category-guide-ring"))->isVisible());
  settle(300);
  saveScreenshot(QStringLiteral("search_guide_") + c.name);
  click(find(QStringLiteral("search-category-guide-ok")));
  ASSERT_TRUE(waitFor([&] { return !find(QStringLiteral("search-category-guide"))->isVisible(); }));
  EXPECT_EQ(credentials->preferences().getBool(QStringLiteral("search_category_guide_completed_v1")), true);

  // The picture books: scrolling near the end asks for page 2 once; it fails and stops the automatic loading.
  click(find(QStringLiteral("pill-picture_book")));
  ASSERT_TRUE(waitFor([&] { return results->currentType() == QStringLiteral("picture_book"); }));
  settle(300);
  saveScreenshot(QStringLiteral("search_results_") + c.name);
  QQuickItem* grid = find(QStringLiteral("searchResultGrid_picture_book"));
  ASSERT_TRUE(grid);
  scrollBy(grid, 40);
  ASSERT_TRUE(waitFor([&] { return results->hasLoadMoreError(); }));
  scrollBy(grid, 10);
  QTest::qWait(200);
  EXPECT_EQ(secondPageRequests(), 1);
  ASSERT_TRUE(waitFor([&] { QQuickItem* e = find(QStringLiteral("search-pagination-error")); return e && e->isVisible(); }));
  EXPECT_EQ(results->currentLoadMoreError(), QStringLiteral("服务器繁忙，请稍后重试"));
  click(find(QStringLiteral("search-retry-load")));
  ASSERT_TRUE(waitFor([&] { return results->currentItemCount() == 28 && !results->isLoadingMore(); }));
  EXPECT_EQ(secondPageRequests(), 2);
  EXPECT_FALSE(results->currentHasMore());
  EXPECT_EQ(results->tabs()[2].toMap()[QStringLiteral("label")].toString(), QStringLiteral("绘本（28）"));

  // Cards open the reader and an album.
  tapCard(QStringLiteral("searchCard_picture_book:1001"), QStringLiteral("searchResultGrid_picture_book"));
  ASSERT_TRUE(waitFor([&] { return router().currentLocation().startsWith(QStringLiteral("/reading")); }));
  EXPECT_EQ(router().stack().back()->state.extra.value<ReadingParams>().bookId, 1001);
  router().pop();
  settle();
  click(find(QStringLiteral("pill-picture_book_album")));
  ASSERT_TRUE(waitFor([&] { return results->currentType() == QStringLiteral("picture_book_album"); }));
  settle(200);
  tapCard(QStringLiteral("searchCard_picture_book_album:201"), QStringLiteral("searchResultGrid_picture_book_album"));
  ASSERT_TRUE(waitFor([&] { return router().currentLocation().startsWith(QStringLiteral("/album-detail")); }));
  EXPECT_EQ(router().stack().back()->state.extra.value<AlbumDetailParams>().resourceId, QStringLiteral("201"));
  router().pop();
  settle();

  // A search from a history pill moves it to the front; the next result page shows no guide.
  if (!c.twoPanel) {
    find(QStringLiteral("searchResultBack"));
    click(find(QStringLiteral("searchResultBack")));
    ASSERT_TRUE(waitFor([&] { return router().stack().size() == 2u; }));
    settle();
  }
  click(find(QStringLiteral("historyPill-2")));
  ASSERT_TRUE(waitFor([&] {
    SearchBloc* b = blocOf(resultPage());
    return b && b->keyword() == QStringLiteral("Level") && b->stateKind() == QStringLiteral("loaded");
  }));
  EXPECT_EQ(blocOf(searchPage)->historyKeywords(),
            (QStringList{QStringLiteral("Level"), QStringLiteral("绘本"), QStringLiteral("Forest")}));
  EXPECT_GT(blocOf(resultPage())->tabTypes().size(), 1);
  settle(300);
  EXPECT_FALSE(find(QStringLiteral("search-category-guide"))->isVisible());

  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

// The page opens from the bookshelf ready for typing, and a hot keyword's pill
// puts its keyword into the field as it searches it (the field still shows it
// once the pushed result page closes).
TEST_P(SearchPagesViewTest, TheFieldTakesTheTypingAndAHotKeywordReplacesItsText) {
  const SearchSize c = GetParam();
  credentials->preferences().setBool(QStringLiteral("search_category_guide_completed_v1"), true);
  mount(c.size);
  // Opened as a child opens it: a tap on the bookshelf's search box.
  ASSERT_TRUE(waitFor([&] {
    QQuickItem* box = find(QStringLiteral("bookshelf-search-box"));
    return box && box->isVisible();
  }));
  settle();
  click(find(QStringLiteral("bookshelf-search-box")));
  ASSERT_TRUE(waitFor([&] { return router().currentLocation().startsWith(QStringLiteral("/search")); }));
  ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("hotPill-0")) != nullptr; }));
  settle(300);
  QQuickItem* field = find(QStringLiteral("searchField"));
  ASSERT_TRUE(field);
  EXPECT_TRUE(field->hasActiveFocus());
  for (const char key : {'c', 'a', 't'}) QTest::keyClick(window.get(), key);
  EXPECT_EQ(field->property("text").toString(), QStringLiteral("cat"));

  QQuickItem* searchPage = find(QStringLiteral("searchPage"));
  const QString hot = blocOf(searchPage)->hotKeywords().value(0);
  ASSERT_FALSE(hot.isEmpty());
  click(find(QStringLiteral("hotPill-0")));
  EXPECT_EQ(field->property("text").toString(), hot);
  ASSERT_TRUE(waitFor([&] { return blocOf(resultPage()) && blocOf(resultPage())->keyword() == hot; }));
  settle(300);
  saveScreenshot(QStringLiteral("search_hot_keyword_") + c.name);
  if (!c.twoPanel) {
    click(find(QStringLiteral("searchResultBack")));
    ASSERT_TRUE(waitFor([&] { return router().stack().size() == 2u; }));
    settle();
    EXPECT_EQ(field->property("text").toString(), hot);
  }
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sizes, SearchPagesViewTest,
                         ::testing::Values(SearchSize{"desktop", QSize(1280, 720), true},
                                           SearchSize{"portrait", QSize(800, 1000), false},
                                           SearchSize{"phone", QSize(375, 812), false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lk
