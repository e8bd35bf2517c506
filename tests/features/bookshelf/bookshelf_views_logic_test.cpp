// The view-side logic of the bookshelf lists: the tab strip's scrolling maths
// and the book model that grows by appending rows rather than resetting.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "features/bookshelf/presentation/models/book_list_model.h"
#include "features/bookshelf/presentation/widgets/bookshelf_category_tabs_layout.h"

namespace lk {
namespace {

TEST(BookshelfCategoryTabsLayoutTest, CentresTheTabWithinTheScrollRange) {
  struct Case {
    const char* name;
    bool allFit;
    qreal current, tabLeft, tabWidth, viewport, maxOffset;
    qreal expected;  // -1: no scroll
  };
  const Case cases[] = {
      {"everything fits", true, 0, 300, 60, 375, 0, -1},
      {"centred tab", false, 0, 300, 60, 375, 900, 142.5},
      {"last of twenty stops at the end", false, 800, 330, 60, 375, 900, 900},
      {"first tab stops at the start", false, 200, -150, 60, 375, 900, 0},
      {"already centred", false, 100, 157.5, 60, 375, 900, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(
        BookshelfCategoryTabsLayout::scrollTarget(c.allFit, c.current, c.tabLeft, c.tabWidth, c.viewport, c.maxOffset),
        c.expected);
  }
  EXPECT_TRUE(BookshelfCategoryTabsLayout::isTabVisible(0, 60, 60));
  EXPECT_FALSE(BookshelfCategoryTabsLayout::isTabVisible(-0.5, 60, 375));
  EXPECT_FALSE(BookshelfCategoryTabsLayout::isTabVisible(320, 60, 375));
}

TEST(BookshelfCategoryTabsLayoutTest, ComparesCategoriesByIdAndFindsTheSelectedOne) {
  const auto category = [](const char* id, const char* name) {
    return QVariant(QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}});
  };
  const QVariantList a{category("picture_book", "绘本"), category("audio", "听听")};
  const QVariantList renamed{category("picture_book", "Books"), category("audio", "Audio")};
  const QVariantList other{category("picture_book", "绘本"), category("cartoon", "动画")};
  EXPECT_TRUE(BookshelfCategoryTabsLayout::sameCategoryIds(a, renamed));
  EXPECT_FALSE(BookshelfCategoryTabsLayout::sameCategoryIds(a, other));
  EXPECT_FALSE(BookshelfCategoryTabsLayout::sameCategoryIds(a, QVariantList{a[0]}));
  EXPECT_EQ(BookshelfCategoryTabsLayout::indexOfCategory(a, QStringLiteral("audio")), 1);
  EXPECT_EQ(BookshelfCategoryTabsLayout::indexOfCategory(a, QStringLiteral("nothing")), -1);
}

Book sampleBook(qint64 id) {
  Book b;
  b.id = id;
  b.resourceType = QStringLiteral("picture_book");
  b.title = QStringLiteral("Book %1").arg(id);
  return b;
}

std::vector<Book> sampleBooks(qint64 from, qint64 to) {
  std::vector<Book> out;
  for (qint64 id = from; id <= to; ++id) out.push_back(sampleBook(id));
  return out;
}

TEST(BookListModelTest, AppendsANextPageAndResetsOnlyForOtherChanges) {
  BookListModel model;
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

  model.setBooks(sampleBooks(1, 20));
  model.setBooks(sampleBooks(1, 24));  // a next page
  ASSERT_EQ(inserted.count(), 2);
  EXPECT_EQ(inserted.last().at(1).toInt(), 20);
  EXPECT_EQ(inserted.last().at(2).toInt(), 23);
  model.setBooks(sampleBooks(1, 24));  // unchanged
  model.setBooks(sampleBooks(1, 20));  // trimmed back to one page
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed.last().at(1).toInt(), 20);
  EXPECT_EQ(reset.count(), 0);
  model.setBooks(sampleBooks(2, 21));  // another list
  EXPECT_EQ(reset.count(), 1);

  EXPECT_EQ(model.count(), 20);
  const QModelIndex first = model.index(0);
  EXPECT_EQ(model.data(first, BookListModel::IdentityKeyRole).toString(), QStringLiteral("picture_book:2"));
  EXPECT_EQ(model.data(first, BookListModel::ReadCountRole).toLongLong(), -1);
  EXPECT_EQ(model.bookAt(20), nullptr);
}

}  // namespace
}  // namespace lk
