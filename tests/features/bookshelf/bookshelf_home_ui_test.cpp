// The modern layout's bookshelf home in the real root view, against the
// sample service over loopback, at the phone and the desktop size: every
// configured section filled with covers, the list scrolled to its end and
// back, a picture book opening the reader's route with its book, and the
// shelf section's 查看更多 opening the shelf sheet.
#include <gtest/gtest.h>

#include <QQmlProperty>
#include <QTest>

#include "app/first_frame.h"
#include "features/app_config/data/datasources/app_config_storage_service.h"
#include "features/app_config/domain/app_config_parser.h"
#include "features/bookshelf/presentation/pages/bookshelf_home_page_state.h"
#include "features/reading/presentation/reading_params.h"
#include "platform/time/clock.h"
#include "tests/support/api_clients.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/app_config_sample.h"
#include "tests/features/bookshelf/bookshelf_view_fixture.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

struct HomeSize {
  const char* name;
  QSize size;
};

class BookshelfHomeViewTest : public test::BookshelfViewFixture, public ::testing::WithParamInterface<HomeSize> {
 protected:
  QQuickItem* homePage() { return find(QStringLiteral("bookshelfHomePage")); }
  BookshelfHomeBloc* homeBloc() {
    QQuickItem* page = homePage();
    auto* state = page ? page->property("pageState").value<BookshelfHomePageState*>() : nullptr;
    return state ? state->bloc() : nullptr;
  }
  // Brings an item of the home list to the middle of the list.
  void reveal(QQuickItem* item) {
    QQuickItem* list = find(QStringLiteral("bookshelfHomeList"));
    ASSERT_TRUE(list && item);
    auto* content = list->property("contentItem").value<QQuickItem*>();
    const qreal y = item->mapToItem(content, QPointF(0, 0)).y() - list->height() / 3;
    const qreal end = std::max<qreal>(0, list->property("contentHeight").toReal() - list->height());
    list->setProperty("contentY", std::clamp<qreal>(y, 0, end));
    settle(150);
  }
};

TEST_P(BookshelfHomeViewTest, ShowsEverySectionWithCoversAndOpensWhatIsTapped) {
  const HomeSize c = GetParam();
  mount(c.size, BookshelfLayout::modern);
  ASSERT_TRUE(waitFor([&] { return homeBloc() && homeBloc()->hasConfig() && !homeBloc()->isBusy(); }));
  BookshelfHomeBloc* bloc = homeBloc();
  EXPECT_FALSE(bloc->hasConfigError());
  EXPECT_EQ(bloc->entries().size(), 6);
  EXPECT_EQ(bloc->sections().size(), 5);
  EXPECT_TRUE(find(QStringLiteral("bookshelf-entry-grid")));
  for (const char* key : {"my_shelf", "level_a", "nursery", "classic_cartoons", "word_books"}) {
    EXPECT_TRUE(find(QStringLiteral("bookshelf-section-") + QLatin1String(key))) << key;
  }
  EXPECT_TRUE(find(QStringLiteral("bookshelf-word-category-word_books-primary")));
  // Covers of the first visible rows are on screen.
  ASSERT_TRUE(waitFor([&] { return loadedCovers(homePage(), QStringLiteral("previewCardCover")) >= 6; }));
  settle(500);
  saveScreenshot(QStringLiteral("bookshelf_home_") + c.name);

  // Down to the end of the list and back: every module stays in place.
  QQuickItem* list = find(QStringLiteral("bookshelfHomeList"));
  ASSERT_TRUE(list);
  const qreal end = list->property("contentHeight").toReal() - list->height();
  ASSERT_GT(end, 0);
  for (int step = 1; step <= 10; ++step) {
    list->setProperty("contentY", end * step / 10);
    QTest::qWait(30);
  }
  settle(300);
  saveScreenshot(QStringLiteral("bookshelf_home_end_") + c.name);
  list->setProperty("contentY", 0);
  settle(200);

  // A picture book of a category section opens the reader's route with its id.
  QQuickItem* book = find(QStringLiteral("bookshelf-resource-picture_book:1001"));
  ASSERT_TRUE(book);
  reveal(find(QStringLiteral("bookshelf-section-level_a")));
  QQuickItem* row = nullptr;
  for (QQuickItem* p = book; p && !row; p = p->parentItem()) {
    if (p->objectName() == QLatin1String("bookshelf-preview-row")) row = p;
  }
  ASSERT_TRUE(row);
  row->setProperty("contentX", book->x() - 12);
  settle(150);
  click(book);
  ASSERT_TRUE(waitFor([&] { return router().stack().size() == 2; }));
  const auto& top = router().stack().back();
  EXPECT_EQ(top->state.path(), QStringLiteral("/reading"));
  ASSERT_TRUE(top->state.extra.canConvert<ReadingParams>());
  EXPECT_EQ(top->state.extra.value<ReadingParams>().bookId, 1001);
  const int shelfLoads = fake.requestCount(QStringLiteral("/v2/my-bookshelf/list"));
  router().pop();
  // Back on the home: the shelf section is loaded again.
  ASSERT_TRUE(waitFor([&] { return fake.requestCount(QStringLiteral("/v2/my-bookshelf/list")) > shelfLoads; }));

  // The shelf section's closing tile opens the shelf sheet, read-only.
  QQuickItem* shelf = find(QStringLiteral("bookshelf-section-my_shelf"));
  ASSERT_TRUE(shelf);
  reveal(shelf);
  QQuickItem* shelfRow = find(QStringLiteral("bookshelf-preview-row"), shelf);
  ASSERT_TRUE(shelfRow);
  shelfRow->setProperty("contentX", std::max<qreal>(0, shelfRow->property("contentWidth").toReal() - shelfRow->width()));
  settle(200);
  click(find(QStringLiteral("bookshelf-preview-more"), shelf));
  ASSERT_TRUE(waitFor([&] {
    QQuickItem* rows = find(QStringLiteral("bookshelfListRows"));
    return rows && rows->property("count").toInt() >= 20;
  }));
  QQuickItem* remove = find(QStringLiteral("remove-song_album-401"));
  EXPECT_TRUE(remove == nullptr || !remove->isVisible());  // read-only
  settle(400);
  saveScreenshot(QStringLiteral("bookshelf_home_shelf_sheet_") + c.name);
  click(find(QStringLiteral("bookshelf-list-close")));
  settle();

  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

// The start-up screen's decorations wait for the home's first covers: the
// search bar's shadow is made only once every cover inside the window is
// shown, a slow one included, and then at once.
TEST_F(BookshelfHomeViewTest, TheDecorationsFollowTheFirstCoversInsideTheWindow) {
  ManualClock clock;  // the hold limit stays out of the way
  Clock::setShared(&clock);
  struct RestoreClock {
    ~RestoreClock() { Clock::setShared(nullptr); }
  } restoreClock;
  fake.setFault(QStringLiteral("/sample/covers/picture_book_1001.png"), test::FakeFault::delayBeforeHeaders(2500));
  build(QSize(1280, 720), BookshelfLayout::modern);
  QPointer<QQuickItem> shadow = find(QStringLiteral("bookshelf-search-shadow"));
  ASSERT_TRUE(shadow);
  QQuickItem* slowCover = nullptr;
  int slowCoverStatusWhenSettled = -1;
  QObject watcher;  // goes before what it writes to
  QObject::connect(&FirstFrame::instance(), &FirstFrame::settledChanged, &watcher, [&] {
    if (FirstFrame::instance().settled() && slowCover) slowCoverStatusWhenSettled = slowCover->property("status").toInt();
  });
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  ASSERT_TRUE(waitFor([&] {
    QQuickItem* card = find(QStringLiteral("bookshelf-resource-picture_book:1001"));
    slowCover = card ? find(QStringLiteral("previewCardCover"), card) : nullptr;
    return slowCover && loadedCovers(homePage(), QStringLiteral("previewCardCover")) >= 6;
  }));
  EXPECT_TRUE(FirstFrame::instance().drawn());
  EXPECT_EQ(slowCover->property("status").toInt(), 2) << "the slow cover is still loading";
  EXPECT_FALSE(FirstFrame::instance().settled());
  EXPECT_FALSE(shadow->property("item").value<QObject*>()) << "no shadow while a cover inside the window loads";

  ASSERT_TRUE(waitFor([&] { return shadow && shadow->property("item").value<QObject*>(); }));
  EXPECT_EQ(slowCoverStatusWhenSettled, 1) << "settled only once the slow cover was shown";
  settle(100);
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sizes, BookshelfHomeViewTest,
                         ::testing::Values(HomeSize{"phone", QSize(375, 812)}, HomeSize{"desktop", QSize(1280, 720)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lk
