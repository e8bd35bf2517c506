#pragma once
// States and events of the category detail page's controller. Caches are
// keyed by sub-category id; none is the key of the whole category.
#include "features/bookshelf/domain/entities/book.h"
#include "features/bookshelf/domain/entities/book_sub_category.h"

#include <QString>

#include <map>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace lk {

using CategorySelectionKey = std::optional<QString>;

struct CategoryDetailInitialState {
  bool operator==(const CategoryDetailInitialState&) const = default;
};

struct CategoryDetailLoadingState {
  bool operator==(const CategoryDetailLoadingState&) const = default;
};

struct CategoryDetailErrorState {
  static constexpr char kUnavailableCode[] = "category_unavailable";
  static constexpr char kNetworkErrorCode[] = "network_error";
  QString message;
  QString errorType;
  bool operator==(const CategoryDetailErrorState&) const = default;
};

struct CategoryDetailLoadedState {
  // The answer's category code: the resource type of later page requests.
  QString resourceType;
  QString categoryName;
  QString categoryCode;  // the same code, the scope of the page's search
  std::vector<BookSubCategory> subCategories;
  std::optional<QString> selectedSubCategoryId;
  std::optional<QString> selectedSubCategoryCode;
  std::map<CategorySelectionKey, std::vector<Book>> booksCache;
  std::map<CategorySelectionKey, qint64> currentPageCache;
  std::map<CategorySelectionKey, qint64> totalCache;
  std::map<CategorySelectionKey, bool> hasMoreCache;
  std::set<CategorySelectionKey> loadingSubCategories;
  // Selections whose first page could not be fetched (until asked again).
  std::set<CategorySelectionKey> failedSubCategories;
  bool isLoadingMore = false;

  bool operator==(const CategoryDetailLoadedState&) const = default;

  // Fields that a copy may replace; `clearSubCategoryId` empties both the
  // selected id and code whatever else is given.
  struct Changes {
    std::optional<std::map<CategorySelectionKey, std::vector<Book>>> booksCache;
    bool clearSubCategoryId = false;
    std::optional<std::map<CategorySelectionKey, qint64>> currentPageCache;
    std::optional<std::map<CategorySelectionKey, bool>> hasMoreCache;
    std::optional<bool> isLoadingMore;
    std::optional<std::set<CategorySelectionKey>> loadingSubCategories;
    std::optional<QString> selectedSubCategoryCode;
    std::optional<QString> selectedSubCategoryId;
    std::optional<std::vector<BookSubCategory>> subCategories;
    std::optional<std::map<CategorySelectionKey, qint64>> totalCache;
  };
  CategoryDetailLoadedState copyWith(Changes changes) const;

  // The selection's last page (1 when absent) and whether more follow.
  qint64 currentPage() const;
  bool hasMore() const;
  bool isSelectionLoading() const { return loadingSubCategories.count(selectedSubCategoryId) > 0; }
  bool hasSelectionCache() const { return booksCache.count(selectedSubCategoryId) > 0; }
  bool isSelectionFailed() const {
    return !isSelectionLoading() && !hasSelectionCache() && failedSubCategories.count(selectedSubCategoryId) > 0;
  }
  const std::vector<Book>& selectionBooks() const;
  // The name of the selected sub category, or of the first when none has the
  // selected id; none without a selection or sub categories.
  std::optional<QString> selectedSubCategoryName() const;
};

using CategoryDetailState = std::variant<CategoryDetailInitialState, CategoryDetailLoadingState,
                                         CategoryDetailErrorState, CategoryDetailLoadedState>;

struct LoadCategoryDetailEvent {
  QString resourceType;
  bool operator==(const LoadCategoryDetailEvent&) const = default;
};

// A sub-category choice of the category page; none chooses the whole category.
// (The classic bookshelf's own ChangeSubCategoryEvent carries a category id.)
struct CategoryDetailChangeSubCategoryEvent {
  std::optional<QString> subCategoryId;
  bool operator==(const CategoryDetailChangeSubCategoryEvent&) const = default;
};

struct LoadMoreCategoryBooksEvent {
  bool operator==(const LoadMoreCategoryBooksEvent&) const = default;
};

using CategoryDetailEvent =
    std::variant<LoadCategoryDetailEvent, CategoryDetailChangeSubCategoryEvent, LoadMoreCategoryBooksEvent>;

}  // namespace lk
