#pragma once
// States and events of the bookshelf catalog page's controller.
#include "features/bookshelf/domain/entities/book.h"

#include <variant>
#include <vector>

namespace lk {

struct BookshelfCatalogLoadingState {
  bool operator==(const BookshelfCatalogLoadingState&) const = default;
};

struct BookshelfCatalogLoadedState {
  std::vector<Book> items;  // no two with the same identity key
  int page = 1;             // pages loaded
  bool hasMore = false;
  bool isLoadingMore = false;
  bool loadMoreFailed = false;
  bool operator==(const BookshelfCatalogLoadedState&) const = default;
};

struct BookshelfCatalogErrorState {
  bool unavailable = false;  // the sub-category code names no usable sub category
  bool operator==(const BookshelfCatalogErrorState&) const = default;
};

using BookshelfCatalogState =
    std::variant<BookshelfCatalogLoadingState, BookshelfCatalogLoadedState, BookshelfCatalogErrorState>;

struct BookshelfCatalogLoadEvent {
  bool clear = false;  // forget the resolved sub category first
  bool operator==(const BookshelfCatalogLoadEvent&) const = default;
};

struct BookshelfCatalogLoadMoreEvent {
  bool operator==(const BookshelfCatalogLoadMoreEvent&) const = default;
};

using BookshelfCatalogEvent = std::variant<BookshelfCatalogLoadEvent, BookshelfCatalogLoadMoreEvent>;

}  // namespace lk
