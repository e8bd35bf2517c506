// The browse pages in the real root view against the sample service over
// loopback, at the phone and the desktop size: the bookshelf home opens a
// category, the category an album, the album a picture book (the reader's
// route) and its shelf button changes the shelf; the picture library and the
// catalog load their lists. No QML warning anywhere; screenshots of each page.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QGuiApplication>
#include <QTest>

#include <cmath>
#include <memory>

#include "features/app_config/data/datasources/app_config_storage_service.h"
#include "features/bookshelf/presentation/models/book_list_model.h"
#include "features/bookshelf/presentation/pages/album_detail_page_state.h"
#include "features/bookshelf/presentation/pages/album_detail_params.h"
#include "features/bookshelf/presentation/pages/bookshelf_catalog_page_state.h"
#include "features/bookshelf/presentation/pages/bookshelf_catalog_params.h"
#include "features/bookshelf/presentation/pages/category_detail_page_state.h"
#include "features/bookshelf/presentation/pages/picture_library_page_state.h"
#include "features/bookshelf/presentation/pages/picture_library_params.h"
#include "features/bookshelf/presentation/widgets/picture_library_layout.h"
#include "features/reading/presentation/reading_params.h"
#include "tests/features/bookshelf/bookshelf_view_fixture.h"
#include "tests/support/fake_service/sample/app_config_sample.h"
#include "tests/support/fake_service/sample/bookshelf_catalogue.h"

namespace lk {
namespace {

struct BrowseSize {
  const char* name;
  QSize size;
};

class BrowsePagesViewTest : public test::BookshelfViewFixture, public ::testing::WithParamInterface<BrowseSize> {
 protected:
  std::unique_ptr<test::FakeService> sample_;

  void SetUp() override {
    BookshelfViewFixture::SetUp();
    const nlohmann::ordered_json records = test::appConfigRecords(fake.baseUrl());
    test::await(AppConfigStorageService::saveConfigRecords(
        std::vector<nlohmann::ordered_json>(records.begin(), records.end())));
    test::await(AppConfigParser::initialize());
    test::await(TokenStorageService::saveToken(QStringLiteral("tok-browse-ui")));
  }

  bool wide() const { return GetParam().size.width() >= 768; }
  // Mounts the view on a fresh service that serves the sample program's
  // catalogue (the flag is read when a service starts).
  bool mountOnTheSampleCatalogue() {
    test::BookshelfCatalogue::setBrowseSample(true);
    sample_ = std::make_unique<test::FakeService>();
    const bool started = sample_->start();
    test::BookshelfCatalogue::setBrowseSample(false);
    if (!started) return false;
    test::installApiClients(sample_->baseUrl());
    mount(GetParam().size, BookshelfLayout::modern);
    return true;
  }
  QString shot(const char* page) const { return QString::fromLatin1(page) + QLatin1Char('_') + GetParam().name; }
  template <typename T>
  T* topState() {
    QQuickItem* page = topPage();
    return page ? page->property("pageState").value<T*>() : nullptr;
  }
  // Waits for the page of `path` on top, no longer sliding in: its items are
  // tapped and dragged by position, and the stack ignores input while it moves.
  bool waitTop(const char* path) {
    return waitFor([&] {
      return !router().stack().empty() && router().stack().back()->state.path() == QLatin1String(path) &&
             topPage() != nullptr && !pageStackBusy();
    });
  }
  // Opens the picture library and waits for its first books and shelf state.
  PictureLibraryBloc* openLibrary() {
    router().push(QStringLiteral("/picture-library"), QVariant::fromValue(PictureLibraryParams{}));
    if (!waitTop("/picture-library")) return nullptr;
    auto* library = topState<PictureLibraryPageState>();
    PictureLibraryBloc* bloc = library ? library->bloc() : nullptr;
    const bool ready =
        bloc && waitFor([&] {
          return bloc->booksStatus() == QLatin1String("ready") && bloc->shelfButtonLabel() != QLatin1String("加载中");
        });
    return ready ? bloc : nullptr;
  }
  QAccessibleInterface* accessible(const char* objectName) {
    QQuickItem* item = find(QString::fromLatin1(objectName));
    return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
  }
  // How many items under `from` have a name that starts with `prefix`.
  static int countNamed(QQuickItem* from, const QString& prefix) {
    int count = 0;
    for (QQuickItem* child : from->childItems())
      count += (child->objectName().startsWith(prefix) ? 1 : 0) + countNamed(child, prefix);
    return count;
  }
  // Scrolls a list so that `item` is in its middle.
  void reveal(QQuickItem* list, QQuickItem* item) {
    ASSERT_TRUE(list && item);
    auto* content = list->property("contentItem").value<QQuickItem*>();
    const qreal y = item->mapToItem(content, QPointF(0, 0)).y() - list->height() / 2;
    list->setProperty("contentY", std::max<qreal>(0, y));
    settle(100);
  }
};

TEST_P(BrowsePagesViewTest, WalksFromTheBookshelfThroughACategoryAndAnAlbumToABook) {
  mount(GetParam().size, BookshelfLayout::classic);
  // The bookshelf's first banner links to the picture-book category.
  ASSERT_TRUE(waitFor([&] {
    QQuickItem* title = find(QStringLiteral("bannerTitle"));
    return title && title->isVisible() && title->property("text").toString() == QStringLiteral("A级绘本上新");
  }));
  settle(300);
  click(find(QStringLiteral("bannerTitle")));

  // The category page: the whole category with its sub categories.
  ASSERT_TRUE(waitTop("/category-detail"));
  auto* category = topState<CategoryDetailPageState>();
  ASSERT_TRUE(category);
  ASSERT_TRUE(waitFor(
      [&] { return category->bloc()->status() == QLatin1String("loaded") && !category->bloc()->showPlaceholders(); }));
  EXPECT_EQ(category->bloc()->categoryName(), QStringLiteral("绘本"));
  EXPECT_EQ(category->bloc()->searchHint(), QStringLiteral("在「绘本」分类中搜索"));
  EXPECT_TRUE(find(wide() ? QStringLiteral("categorySubItemSidebar") : QStringLiteral("categorySubCategoryPills"))
                  ->isVisible());
  EXPECT_TRUE(waitFor([&] { return loadedCovers(topPage(), QStringLiteral("bookCardCover")) >= 3; }));
  settle(300);
  saveScreenshot(shot("category_detail"));
  click(find(QStringLiteral("categoryBookCard_picture_book_album:201")));

  // The album page: its books, the shelf button, the ear-training bar.
  ASSERT_TRUE(waitTop("/album-detail"));
  auto* album = topState<AlbumDetailPageState>();
  ASSERT_TRUE(album);
  AlbumDetailBloc* bloc = album->bloc();
  ASSERT_TRUE(waitFor([&] { return bloc->booksView() == QLatin1String("books") && bloc->inBookshelfKnown(); }));
  EXPECT_EQ(bloc->albumName(), QStringLiteral("Level A · 第一辑"));
  EXPECT_TRUE(find(QStringLiteral("earTrainingBar"))->isVisible());
  QQuickItem* shelf = find(QStringLiteral("albumShelfButton"));
  ASSERT_TRUE(shelf && shelf->isVisible());
  EXPECT_TRUE(bloc->inBookshelf());  // album 201 starts on the sample shelf
  EXPECT_TRUE(waitFor([&] { return loadedCovers(topPage(), QStringLiteral("bookCardCover")) >= 4; }));
  settle(300);
  saveScreenshot(shot("album_detail"));

  click(shelf);
  ASSERT_TRUE(waitFor([&] {
    return fake.requestCount(QStringLiteral("/v2/my-bookshelf/remove")) == 1 && !bloc->isUpdatingBookshelf();
  }));
  EXPECT_FALSE(bloc->inBookshelf());
  EXPECT_EQ(fake.lastRequest(QStringLiteral("/v2/my-bookshelf/remove"))->json()["resourceId"], 201);

  // Ear training: choose two books, then cancel.
  click(find(QStringLiteral("earTrainingEnter")));
  ASSERT_TRUE(waitFor([&] { return album->earTrainingMode(); }));
  click(find(QStringLiteral("albumBookCard_picture_book:1001")));
  click(find(QStringLiteral("albumBookCard_picture_book:1002")));
  ASSERT_TRUE(waitFor([&] { return album->selectedCount() == 2; }));
  EXPECT_EQ(album->startLabel(), QStringLiteral("开始磨耳朵[2]"));
  settle(200);
  saveScreenshot(shot("album_detail_ear_training"));
  click(find(QStringLiteral("earTrainingCancel")));
  ASSERT_TRUE(waitFor([&] { return !album->earTrainingMode() && album->selectedCount() == 0; }));
  // Started, the selection goes to the audio player, which opens.
  click(find(QStringLiteral("earTrainingEnter")));
  ASSERT_TRUE(waitFor([&] { return album->earTrainingMode(); }));
  click(find(QStringLiteral("albumBookCard_picture_book:1003")));
  ASSERT_TRUE(waitFor([&] { return album->selectedCount() == 1; }));
  click(find(QStringLiteral("earTrainingStart")));
  ASSERT_TRUE(waitTop("/audio-player"));
  EXPECT_FALSE(album->earTrainingMode());
  router().pop();
  settle();

  // A picture book opens the reader's route with its id.
  click(find(QStringLiteral("albumBookCard_picture_book:1001")));
  ASSERT_TRUE(waitTop("/reading"));
  ASSERT_TRUE(router().stack().back()->state.extra.canConvert<ReadingParams>());
  EXPECT_EQ(router().stack().back()->state.extra.value<ReadingParams>().bookId, 1001);

  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_P(BrowsePagesViewTest, AGroupShowsItsSubAlbumsAndSwitchesBetweenThem) {
  mount(GetParam().size, BookshelfLayout::modern);
  router().push(QStringLiteral("/album-detail"),
                QVariant::fromValue(AlbumDetailParams{QStringLiteral("301"), QStringLiteral("picture_book_group"),
                                                      QStringLiteral("分级阅读"), std::nullopt}));
  ASSERT_TRUE(waitTop("/album-detail"));
  auto* album = topState<AlbumDetailPageState>();
  ASSERT_TRUE(album);
  ASSERT_TRUE(waitFor([&] { return album->bloc()->booksView() == QLatin1String("books"); }));
  QQuickItem* chooser = find(wide() ? QStringLiteral("albumSubItemSidebar") : QStringLiteral("albumSubAlbumPills"));
  ASSERT_TRUE(chooser && chooser->isVisible());
  EXPECT_TRUE(waitFor([&] { return loadedCovers(topPage(), QStringLiteral("bookCardCover")) >= 4; }));
  settle(300);
  saveScreenshot(shot("album_group"));
  if (wide()) {
    click(find(QStringLiteral("subItemSidebarItem_202")));
  } else {
    album->bloc()->changeSubAlbum(QStringLiteral("202"));
  }
  ASSERT_TRUE(waitFor([&] {
    return album->bloc()->selectedSubAlbumId() == QLatin1String("202") &&
           album->bloc()->booksView() == QLatin1String("books");
  }));
  EXPECT_EQ(album->bloc()->books()->count(), 6);
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_P(BrowsePagesViewTest, PictureLibraryAndCatalogShowTheirLists) {
  mount(GetParam().size, BookshelfLayout::modern);
  router().push(QStringLiteral("/picture-library"), QVariant::fromValue(PictureLibraryParams{}));
  ASSERT_TRUE(waitTop("/picture-library"));
  auto* library = topState<PictureLibraryPageState>();
  ASSERT_TRUE(library);
  PictureLibraryBloc* bloc = library->bloc();
  ASSERT_TRUE(waitFor([&] {
    return bloc->booksStatus() == QLatin1String("ready") && bloc->shelfButtonLabel() != QLatin1String("加载中");
  }));
  EXPECT_TRUE(bloc->isSignedIn());
  EXPECT_EQ(bloc->toolsLabel(), QStringLiteral("全部 · 12本"));
  EXPECT_TRUE(waitFor([&] { return loadedCovers(topPage(), QStringLiteral("bookCardCover")) >= 4; }));
  settle(300);
  saveScreenshot(shot("picture_library"));
  QQuickItem* englishGrid = find(QStringLiteral("libraryBooks"));
  ASSERT_TRUE(englishGrid);
  englishGrid->setProperty("contentY", 60);
  click(find(QStringLiteral("library-language-picture_chinese_book")));
  ASSERT_TRUE(waitFor([&] {
    return bloc->language() == QLatin1String("picture_chinese_book") && bloc->booksStatus() == QLatin1String("ready");
  }));
  EXPECT_EQ(bloc->books()->count(), 4);
  click(find(QStringLiteral("libraryShelfButton")));
  ASSERT_TRUE(waitFor([&] { return bloc->shelfInBookshelf(); }));
  settle(200);
  saveScreenshot(shot("picture_library_chinese"));
  // Back in English, the grid is where it was left.
  click(find(QStringLiteral("library-language-picture_book")));
  ASSERT_TRUE(waitFor([&] {
    return bloc->language() == QLatin1String("picture_book") && bloc->booksStatus() == QLatin1String("ready");
  }));
  settle(100);
  EXPECT_EQ(find(QStringLiteral("libraryBooks"))->property("contentY").toReal(), 60);
  router().pop();
  settle();

  router().push(QStringLiteral("/bookshelf-catalog"),
                QVariant::fromValue(BookshelfCatalogParams{QStringLiteral("picture_book"), QStringLiteral("A级绘本"),
                                                           QStringLiteral("level_a")}));
  ASSERT_TRUE(waitTop("/bookshelf-catalog"));
  auto* catalog = topState<BookshelfCatalogPageState>();
  ASSERT_TRUE(catalog);
  ASSERT_TRUE(waitFor([&] { return catalog->bloc()->status() == QLatin1String("loaded"); }));
  EXPECT_EQ(catalog->searchHint(), QStringLiteral("在「A级绘本」中搜索"));
  EXPECT_TRUE(find(QStringLiteral("catalogCard_picture_book_group:301")));
  settle(500);
  saveScreenshot(shot("bookshelf_catalog"));
  // A reload (a sign-in change, a retry) rebuilds the list at the offset it had.
  QQuickItem* list = find(QStringLiteral("catalogList"));
  ASSERT_TRUE(list);
  const qreal kept = std::floor((list->property("contentHeight").toReal() - list->height()) * 0.6);
  ASSERT_GT(kept, 100);
  list->setProperty("contentY", kept);
  catalog->bloc()->load(true);
  EXPECT_EQ(catalog->bloc()->status(), QStringLiteral("loading"));
  ASSERT_TRUE(waitFor([&] { return catalog->bloc()->status() == QLatin1String("loaded"); }));
  settle(200);
  EXPECT_NEAR(list->property("contentY").toReal(), kept, 1);
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_P(BrowsePagesViewTest, TheSampleProgramsLongListsPageInAsTheyScroll) {
  ASSERT_TRUE(mountOnTheSampleCatalogue());
  router().push(QStringLiteral("/album-detail"),
                QVariant::fromValue(AlbumDetailParams{QStringLiteral("303"), QStringLiteral("picture_book_group"),
                                                      QStringLiteral("分级阅读 Level C"), std::nullopt}));
  ASSERT_TRUE(waitTop("/album-detail"));
  auto* album = topState<AlbumDetailPageState>();
  ASSERT_TRUE(album);
  ASSERT_TRUE(waitFor([&] { return album->bloc()->booksView() == QLatin1String("books"); }));
  EXPECT_EQ(album->bloc()->books()->count(), 30);
  QQuickItem* list = find(QStringLiteral("albumDetailList"));
  ASSERT_TRUE(list);
  for (int page = 2; page <= 3; ++page) {
    ASSERT_TRUE(waitFor([&] {
      list->setProperty("contentY", std::max<qreal>(0, list->property("contentHeight").toReal() - list->height()));
      return album->bloc()->books()->count() >= std::min(76, page * 30);
    })) << page;
  }
  EXPECT_EQ(album->bloc()->books()->count(), 76);
  EXPECT_FALSE(album->bloc()->hasMore());
  settle(300);
  saveScreenshot(shot("album_long_list"));
  // Only the rows near the view have cards: the first book's is gone at the
  // end of the list and comes back at its top.
  const auto cards = [this] { return countNamed(topPage(), QStringLiteral("albumBookCard_")); };
  const QString firstCard =
      QStringLiteral("albumBookCard_") +
      album->bloc()->books()->data(album->bloc()->books()->index(0), BookListModel::IdentityKeyRole).toString();
  EXPECT_GT(cards(), 0);
  EXPECT_LT(cards(), 76);
  EXPECT_FALSE(find(firstCard));
  list->setProperty("contentY", 0);
  settle(200);
  EXPECT_TRUE(find(firstCard));
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_P(BrowsePagesViewTest, TheCatalogPagesInAndKeepsOnlyTheCardsNearTheView) {
  ASSERT_TRUE(mountOnTheSampleCatalogue());
  router().push(QStringLiteral("/bookshelf-catalog"),
                QVariant::fromValue(BookshelfCatalogParams{QStringLiteral("picture_book"), QStringLiteral("A级绘本"),
                                                           QStringLiteral("level_a")}));
  ASSERT_TRUE(waitTop("/bookshelf-catalog"));
  auto* catalog = topState<BookshelfCatalogPageState>();
  ASSERT_TRUE(catalog);
  BookshelfCatalogBloc* bloc = catalog->bloc();
  ASSERT_TRUE(waitFor([&] { return bloc->status() == QLatin1String("loaded"); }));
  QQuickItem* list = find(QStringLiteral("catalogList"));
  ASSERT_TRUE(list);
  const auto cardOf = [&](int row) {
    return QStringLiteral("catalogCard_") +
           bloc->books()->data(bloc->books()->index(row), BookListModel::IdentityKeyRole).toString();
  };
  const QString first = cardOf(0);
  EXPECT_TRUE(find(first));
  // Scrolled to the end, every page arrives.
  ASSERT_TRUE(waitFor([&] {
    list->setProperty("contentY", std::max<qreal>(0, list->property("contentHeight").toReal() - list->height()));
    return !bloc->hasMore() && !bloc->isLoadingMore();
  }));
  const int count = bloc->books()->count();
  ASSERT_GT(count, 20) << "more than one page";
  settle(300);
  list->setProperty("contentY", std::max<qreal>(0, list->property("contentHeight").toReal() - list->height()));
  settle(300);
  saveScreenshot(shot("bookshelf_catalog_end"));
  // The last card is shown, in the view, with its cover; the first no longer exists.
  QQuickItem* last = find(cardOf(count - 1));
  ASSERT_TRUE(last);
  const QPointF lastInList = last->mapToItem(list, QPointF(0, 0));
  EXPECT_GE(lastInList.y(), 0);
  EXPECT_LE(lastInList.y() + last->height(), list->height() + 1);
  EXPECT_TRUE(waitFor([&] { return loadedCovers(last, QStringLiteral("collectionCardCover")) == 1; }));
  EXPECT_FALSE(find(first));
  EXPECT_LT(countNamed(topPage(), QStringLiteral("catalogCard_")), count / 2);
  // Back at the top it is there again, at the list's top.
  list->setProperty("contentY", 0);
  settle(200);
  QQuickItem* again = find(first);
  ASSERT_TRUE(again);
  EXPECT_NEAR(again->mapToItem(list, QPointF(0, 0)).y(), 0, 1);
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_P(BrowsePagesViewTest, TheLibraryAnnouncesItsViewsAndKeepsEachGroupsAlbumRow) {
  mount(GetParam().size, BookshelfLayout::modern);
  PictureLibraryBloc* bloc = openLibrary();
  ASSERT_TRUE(bloc);
  const QString levelA = QStringLiteral("picture_book_group:301");
  ASSERT_EQ(bloc->selectedResourceKey(), levelA);

  // Directory entries are buttons with their title and selected state; the
  // shelf button says what a tap does; the tools label is one text.
  QAccessibleInterface* entry = accessible("libraryEntry_picture_book_group:301");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->role(), QAccessible::Button);
  EXPECT_EQ(entry->text(QAccessible::Name), QStringLiteral("分级阅读 Level A"));
  EXPECT_TRUE(entry->state().checkable);
  EXPECT_TRUE(entry->state().checked);
  QAccessibleInterface* other = accessible("libraryEntry_picture_book_group:302");
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->state().checked);
  QAccessibleInterface* language = accessible("library-language-picture_book");
  ASSERT_TRUE(language);
  EXPECT_EQ(language->role(), QAccessible::Button);
  EXPECT_TRUE(language->state().checked);
  QAccessibleInterface* shelf = accessible("libraryShelfButton");
  ASSERT_TRUE(shelf);
  EXPECT_EQ(shelf->role(), QAccessible::Button);
  EXPECT_EQ(shelf->text(QAccessible::Name),
            bloc->shelfInBookshelf() ? QStringLiteral("移出书架") : QStringLiteral("加入书架"));
  EXPECT_FALSE(shelf->state().checkable);
  QAccessibleInterface* label = accessible("picture-library-tools-label-viewport");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->role(), QAccessible::StaticText);
  EXPECT_EQ(label->text(QAccessible::Name), bloc->toolsLabel());

  // On a phone the group's album pills are one scrolling row: where the user
  // left it is where it is when the group is shown again.
  if (!wide()) {
    auto albumRow = [&] { return find(QStringLiteral("pillRow"), find(QStringLiteral("libraryAlbums"))); };
    QQuickItem* row = albumRow();
    ASSERT_TRUE(row);
    ASSERT_GT(row->property("contentWidth").toReal() - row->width(), 20);
    const QPoint from = row->mapToScene(QPointF(row->width() - 10, row->height() / 2)).toPoint();
    QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 10; ++step) {
      QTest::mouseMove(window.get(), from - QPoint(step * 12, 0), 16);
    }
    QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, from - QPoint(120, 0), 16);
    ASSERT_TRUE(waitFor([&] { return !row->property("moving").toBool(); }));
    const qreal kept = row->property("contentX").toReal();
    ASSERT_GT(kept, 10);

    click(find(QStringLiteral("libraryEntry_picture_book_group:302")));
    ASSERT_TRUE(waitFor([&] {
      return bloc->selectedResourceKey() == QLatin1String("picture_book_group:302") &&
             bloc->resourceStatus() == QLatin1String("ready");
    })) << bloc->selectedResourceKey().toStdString() << " " << bloc->resourceStatus().toStdString();
    click(find(QStringLiteral("libraryEntry_picture_book_group:301")));
    ASSERT_TRUE(waitFor([&] {
      return bloc->selectedResourceKey() == levelA && bloc->resourceStatus() == QLatin1String("ready") && albumRow();
    }));
    settle(400);
    EXPECT_NEAR(albumRow()->property("contentX").toReal(), kept, 1);
  }
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_P(BrowsePagesViewTest, TheLibraryMirrorsForRightToLeft) {
  struct Direction {
    Direction() { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }
    ~Direction() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }
  } rightToLeft;
  mount(GetParam().size, BookshelfLayout::modern);
  PictureLibraryBloc* bloc = openLibrary();
  ASSERT_TRUE(bloc);
  EXPECT_TRUE(waitFor([&] { return loadedCovers(topPage(), QStringLiteral("bookCardCover")) >= 4; }));
  settle(300);
  saveScreenshot(shot("picture_library_rtl"));
  auto left = [&](const char* name) {
    QQuickItem* item = find(QString::fromLatin1(name));
    return item ? item->mapToScene(QPointF(0, 0)).x() : -1;
  };
  // The directory on the right, the languages from the right, the shelf
  // button before the tools label.
  EXPECT_GT(left("libraryDirectoryColumn"), left("libraryResource"));
  EXPECT_GT(left("library-language-picture_book"), left("library-language-picture_chinese_book"));
  EXPECT_LT(left("libraryShelfButton"), left("picture-library-tools-label-viewport"));
  if (!wide()) {
    // The group's album row starts from the right with its first pill in view.
    QQuickItem* row = find(QStringLiteral("pillRow"), find(QStringLiteral("libraryAlbums")));
    ASSERT_TRUE(row);
    QQuickItem* all = find(QStringLiteral("pill-library-all"), row);
    ASSERT_TRUE(all);
    const QRectF rowBox = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
    const QRectF pillBox = all->mapRectToScene(QRectF(0, 0, all->width(), all->height()));
    EXPECT_TRUE(rowBox.contains(pillBox)) << pillBox.x() << " in " << rowBox.x() << ".." << rowBox.right();
    EXPECT_NEAR(pillBox.right(), rowBox.right(), 1);
  }

  // A selected title too long for its entry starts at the right edge and
  // travels to the right.
  QQuickItem* entry = find(QStringLiteral("libraryEntry_picture_book_group:301"));
  ASSERT_TRUE(entry);
  QQuickItem* text = find(QStringLiteral("scrollingTextLabel"), entry);
  ASSERT_TRUE(text);
  QQuickItem* box = text->parentItem();
  const qreal overflow = box->property("overflow").toReal();
  if (box->property("scrolling").toBool()) {
    const qreal travel = overflow * PictureLibraryLayout::scrollProgress(box->property("phase").toReal());
    EXPECT_NEAR(text->x(), -overflow + travel, 0.5);
  } else if (overflow <= 0) {
    EXPECT_NEAR(text->x() + text->width() / 2, box->width() / 2, 0.5);  // a title that fits is centred
  }
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sizes, BrowsePagesViewTest,
                         ::testing::Values(BrowseSize{"phone", QSize(375, 812)},
                                           BrowseSize{"desktop", QSize(1280, 720)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lk
