#pragma once
// The states of the classic bookshelf's controller. The loaded state keeps,
// per cache key, the pages of resources loaded so far; a cache key is the
// category id for its "全部" list, or "<category id>:<sub-category id>".
// States are values: a handler copies, changes and emits, never edits an
// emitted state.
#include "features/bookshelf/domain/entities/banner_item.h"
#include "features/bookshelf/domain/entities/book.h"
#include "features/bookshelf/domain/entities/book_category.h"
#include "features/bookshelf/domain/entities/book_sub_category.h"

#include <QString>

#include <map>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace lk {

struct BookshelfInitialState {
  bool operator==(const BookshelfInitialState&) const = default;
};

struct BookshelfLoadingState {
  bool operator==(const BookshelfLoadingState&) const = default;
};

struct BookshelfErrorState {
  QString message;
  QString errorType = QStringLiteral("network_error");
  bool operator==(const BookshelfErrorState&) const = default;
};

struct BookshelfLoadedState {
  std::vector<BookCategory> categories;
  std::vector<BannerItem> banners;
  std::map<QString, std::vector<Book>> booksCache;
  std::map<QString, qint64> currentPageCache;
  std::map<QString, qint64> totalCache;
  std::map<QString, bool> hasMoreCache;
  QString selectedCategoryId;
  std::map<QString, std::vector<BookSubCategory>> subCategoriesCache;
  // Category id -> selected sub-category id; no entry means "全部".
  std::map<QString, QString> selectedSubCategoryCache;
  std::set<QString> loadingKeys;
  std::set<QString> loadingMoreKeys;
  std::map<QString, QString> loadMoreErrorCache;
  // Only the quick state a full load shows from the cached banners.
  bool bannersFromCache = false;

  bool operator==(const BookshelfLoadedState&) const = default;

  static QString cacheKey(const QString& categoryId, const std::optional<QString>& subCategoryId = std::nullopt);

  // The selected category with its selected sub category.
  std::optional<QString> currentSubCategoryId() const { return subCategoryIdFor(selectedCategoryId); }
  QString currentCacheKey() const { return keyForCategory(selectedCategoryId); }
  bool isLoadingMore() const { return isLoadingMoreForCategory(selectedCategoryId); }
  std::optional<QString> loadMoreError() const { return loadMoreErrorForCategory(selectedCategoryId); }
  bool hasMore() const { return hasMoreForCategory(selectedCategoryId); }
  bool useCategoryTabsStyle() const;

  // The same questions for a named category with its own selected sub category.
  std::optional<QString> subCategoryIdFor(const QString& categoryId) const;
  QString keyForCategory(const QString& categoryId) const;
  std::vector<Book> booksForCategory(const QString& categoryId) const;
  bool isLoadingForCategory(const QString& categoryId) const;
  bool hasCacheForCategory(const QString& categoryId) const;
  // False when the service said no more; otherwise whether fewer books are
  // cached than its total (a missing total counting as 0).
  bool hasMoreForCategory(const QString& categoryId) const;
  bool isLoadingMoreForCategory(const QString& categoryId) const;
  std::optional<QString> loadMoreErrorForCategory(const QString& categoryId) const;
  // The category's resource class ("picture_book", "video", "audio"); none
  // when no category has that id or it carries none.
  std::optional<QString> resourceClassForCategory(const QString& categoryId) const;
  const BookCategory* category(const QString& categoryId) const;
};

using BookshelfState =
    std::variant<BookshelfInitialState, BookshelfLoadingState, BookshelfLoadedState, BookshelfErrorState>;

}  // namespace lk
