#pragma once
// Events and states of the shelf list sheet's controller (BookshelfListBloc).
#include "features/bookshelf/domain/entities/book.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace lk {

// (Re)load every page shown so far.
struct BookshelfListLoadEvent {
  bool operator==(const BookshelfListLoadEvent&) const = default;
};
struct BookshelfListLoadMoreEvent {
  bool operator==(const BookshelfListLoadMoreEvent&) const = default;
};
struct BookshelfListRemoveEvent {
  QString resourceType;
  qint64 resourceId = 0;
  bool operator==(const BookshelfListRemoveEvent&) const = default;
};
// signedIn: the last change was a sign-in (false for a sign-out or expiry).
struct BookshelfListSessionChangedEvent {
  bool signedIn = false;
  bool operator==(const BookshelfListSessionChangedEvent&) const = default;
};

using BookshelfListEvent = std::variant<BookshelfListLoadEvent, BookshelfListLoadMoreEvent, BookshelfListRemoveEvent,
                                        BookshelfListSessionChangedEvent>;

struct BookshelfListLoadingState {
  bool operator==(const BookshelfListLoadingState&) const = default;
};
struct BookshelfListSignedOutState {
  bool operator==(const BookshelfListSignedOutState&) const = default;
};
struct BookshelfListErrorState {
  bool operator==(const BookshelfListErrorState&) const = default;
};
struct BookshelfListReadyState {
  std::vector<Book> items;  // no identity key twice, in the service's order
  int page = 0;             // pages of 20 that `items` covers
  bool hasMore = false;
  bool busy = false;
  std::optional<QString> removingKey;
  std::optional<QString> message;
  bool reloadFailed = false;  // "重试" and load-more then reload every page
  bool operator==(const BookshelfListReadyState&) const = default;
};

using BookshelfListState = std::variant<BookshelfListLoadingState, BookshelfListSignedOutState,
                                        BookshelfListErrorState, BookshelfListReadyState>;

}  // namespace lk
