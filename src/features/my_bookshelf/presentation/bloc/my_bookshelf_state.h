#pragma once
// The states of the my-bookshelf tab's controller.
#include "features/bookshelf/domain/entities/book.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace lk {

struct MyBookshelfInitialState {
  bool operator==(const MyBookshelfInitialState&) const = default;
};
struct MyBookshelfLoadingState {
  bool operator==(const MyBookshelfLoadingState&) const = default;
};
struct MyBookshelfLoadedState {
  std::vector<Book> books;
  bool hasMore = false;
  bool isLoadingMore = false;
  std::optional<QString> loadMoreError;
  // Raised by every finished refresh, so the view ends its pull indicator.
  int refreshVersion = 0;
  bool operator==(const MyBookshelfLoadedState&) const = default;
};
struct MyBookshelfErrorState {
  QString message;
  bool operator==(const MyBookshelfErrorState&) const = default;
};

using MyBookshelfState =
    std::variant<MyBookshelfInitialState, MyBookshelfLoadingState, MyBookshelfLoadedState, MyBookshelfErrorState>;

}  // namespace lk
