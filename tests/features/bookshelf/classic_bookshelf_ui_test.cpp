// The classic layout's two bookshelf tabs and the shelf list sheet in the real
// root view, against the sample service over loopback, at the phone and the
// desktop size: covers shown, a second page loaded by scrolling, a picture book
// opening the reader's route with its book, a book taken off the shelf.
#include <gtest/gtest.h>

#include <QQmlProperty>
#include <QTest>

#include "core/network/dio_client.h"
#include "features/app_config/data/datasources/app_config_storage_service.h"
#include "features/app_config/domain/app_config_parser.h"
#include "features/bookshelf/presentation/bloc/bookshelf_bloc.h"
#include "features/bookshelf/presentation/models/book_list_model.h"
#include "features/my_bookshelf/presentation/bloc/my_bookshelf_bloc.h"
#include "features/my_bookshelf/presentation/widgets/bookshelf_list_sheet.h"
#include "features/reading/presentation/reading_params.h"
#include "tests/support/api_clients.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/app_config_sample.h"
#include "tests/features/bookshelf/bookshelf_view_fixture.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

struct ClassicSize {
  const char* name;
  QSize size;
};

class ClassicBookshelfViewTest : public test::BookshelfViewFixture, public ::testing::WithParamInterface<ClassicSize> {
 protected:
  void SetUp() override {
    BookshelfViewFixture::SetUp();
    const nlohmann::ordered_json records = test::appConfigRecords(fake.baseUrl());
    test::await(AppConfigStorageService::saveConfigRecords(
        std::vector<nlohmann::ordered_json>(records.begin(), records.end())));
    test::await(AppConfigParser::initialize());
  }

  QQuickItem* bookshelfPage() { return find(QStringLiteral("bookshelfPage")); }
  BookshelfBloc* bookshelfBloc() {
    QQuickItem* page = bookshelfPage();
    return page ? page->property("bloc").value<BookshelfBloc*>() : nullptr;
  }
  // Scrolls a list to its end, as a finger would in steps.
  void scrollToEnd(QQuickItem* list) {
    ASSERT_TRUE(list);
    for (int step = 0; step < 20; ++step) {
      const qreal end = list->property("contentHeight").toReal() + list->property("originY").toReal() +
                        list->property("bottomMargin").toReal() - list->height();
      list->setProperty("contentY", end);
      QTest::qWait(30);
    }
  }
};

TEST_P(ClassicBookshelfViewTest, BrowsesPagesOpensABookAndManagesTheShelf) {
  const ClassicSize c = GetParam();
  mount(c.size, BookshelfLayout::classic);
  ASSERT_TRUE(waitFor([&] { return bookshelfBloc() && bookshelfBloc()->loaded() && !bookshelfBloc()->loaded()->booksCache.empty(); }));
  BookshelfBloc* bloc = bookshelfBloc();
  EXPECT_EQ(bloc->categories().size(), 6);
  EXPECT_EQ(bloc->selectedCategoryId(), QStringLiteral("picture_book"));
  EXPECT_TRUE(find(c.size.width() >= 768 ? QStringLiteral("tabletCategoryTabs") : QStringLiteral("phoneCategoryTabs")));
  EXPECT_TRUE(waitFor([&] { return loadedCovers(bookshelfPage(), QStringLiteral("collectionCardCover")) >= 4; }));
  settle(600);
  saveScreenshot(QStringLiteral("classic_bookshelf_") + c.name);

  // Scrolling to the end of the selected list loads its second page.
  QQuickItem* list = find(QStringLiteral("categoryList_picture_book"));
  scrollToEnd(list);
  ASSERT_TRUE(waitFor([&] { return bloc->booksModel(QStringLiteral("picture_book"))->count() == 24; }));
  EXPECT_EQ(fake.lastRequest(QStringLiteral("/v2/resource/getCategoryDetail"))->json()["pageNo"], 2);
  // Only the cards near the view exist: at the end the last is shown and the
  // first is gone; back at the top the first is there again.
  BookListModel* books = bloc->booksModel(QStringLiteral("picture_book"));
  const auto cardOf = [&](int row) {
    return QStringLiteral("collectionCard_") +
           books->data(books->index(row), BookListModel::IdentityKeyRole).toString();
  };
  scrollToEnd(list);
  settle(300);
  QQuickItem* last = find(cardOf(23));
  ASSERT_TRUE(last);
  EXPECT_LE(last->mapToItem(list, QPointF(0, 0)).y() + last->height(), list->height() + 1);
  EXPECT_TRUE(waitFor([&] { return loadedCovers(last, QStringLiteral("collectionCardCover")) == 1; }));
  saveScreenshot(QStringLiteral("classic_bookshelf_end_") + c.name);
  const bool longList = list->property("contentHeight").toReal() > 4 * list->height();
  if (longList) {
    EXPECT_FALSE(find(cardOf(0)));
  }
  list->setProperty("contentY", -list->property("topMargin").toReal());
  settle(200);
  EXPECT_TRUE(find(cardOf(0)));

  // A video category shows the card grid.
  click(find(c.size.width() >= 768 ? QStringLiteral("tabletCategoryTab_cartoon") : QStringLiteral("categoryTab_cartoon")));
  ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("bookCard_video_album:501")) != nullptr; }));
  EXPECT_EQ(bloc->selectedCategoryId(), QStringLiteral("cartoon"));
  settle(400);
  click(find(c.size.width() >= 768 ? QStringLiteral("tabletCategoryTab_picture_book")
                                   : QStringLiteral("categoryTab_picture_book")));
  settle(500);

  // A picture book opens the reader's route with its id.
  QQuickItem* book = find(QStringLiteral("collectionCard_picture_book:1001"));
  ASSERT_TRUE(book);
  list = find(QStringLiteral("categoryList_picture_book"));
  list->setProperty("contentY", book->mapToItem(list->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y() -
                                    list->height() / 2);
  settle(100);
  click(book);
  ASSERT_TRUE(waitFor([&] { return router().stack().size() == 2; }));
  const auto& top = router().stack().back();
  EXPECT_EQ(top->state.path(), QStringLiteral("/reading"));
  ASSERT_TRUE(top->state.extra.canConvert<ReadingParams>());
  EXPECT_EQ(top->state.extra.value<ReadingParams>().bookId, 1001);
  router().pop();
  settle();

  // The shelf sheet in managing mode: a book taken off the shelf.
  auto sheet = BookshelfListSheets::showBookshelfListSheet(bookshelfPage(), true);
  ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("remove-song_album-401")) != nullptr; }));
  settle(400);
  saveScreenshot(QStringLiteral("bookshelf_list_sheet_") + c.name);
  click(find(QStringLiteral("remove-song_album-401")));
  ASSERT_TRUE(waitFor([&] { return fake.requestCount(QStringLiteral("/v2/my-bookshelf/remove")) == 1; }));
  ASSERT_TRUE(waitFor([&] {
    QQuickItem* rows = find(QStringLiteral("bookshelfListRows"));
    return rows && rows->property("count").toInt() == 20 && find(QStringLiteral("remove-song_album-401")) == nullptr;
  }));
  EXPECT_EQ(fake.lastRequest(QStringLiteral("/v2/my-bookshelf/remove"))->json()["resourceId"], 401);
  click(find(QStringLiteral("bookshelf-list-close")));
  settle();

  // The own shelf tab: its grid, and a second page by scrolling.
  click(find(c.size.width() >= 768 ? QStringLiteral("floating-tab-myBookshelf") : QStringLiteral("tab-myBookshelf")));
  ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("myBookCard_picture_book_album:201")) != nullptr; }));
  EXPECT_TRUE(waitFor([&] { return loadedCovers(find(QStringLiteral("myBookshelfPage")), QStringLiteral("bookCardCover")) >= 3; }));
  settle(400);
  saveScreenshot(QStringLiteral("my_bookshelf_") + c.name);
  scrollToEnd(find(QStringLiteral("myBookshelfGrid")));
  QQuickItem* grid = find(QStringLiteral("myBookshelfGrid"));
  ASSERT_TRUE(waitFor([&] { return grid->property("count").toInt() == 22; }));

  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ClassicBookshelfViewTest,
                         ::testing::Values(ClassicSize{"phone", QSize(375, 812)}, ClassicSize{"desktop", QSize(1280, 720)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lk
