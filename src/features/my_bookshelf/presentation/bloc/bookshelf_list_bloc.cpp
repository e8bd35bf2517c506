#include "features/my_bookshelf/presentation/bloc/bookshelf_list_bloc.h"

#include "features/bookshelf/domain/entities/resource_type.h"

#include <QDebug>

#include <algorithm>
#include <set>

namespace lk {

BookshelfListBloc::BookshelfListBloc(std::shared_ptr<MyBookshelfRepository> repository, bool readOnly,
                                     QObject* parent)
    : QObject(parent),
      Bloc(BookshelfListLoadingState{}),
      getList_(repository),
      remove_(repository),
      readOnly_(readOnly),
      items_(this) {
  on<BookshelfListLoadEvent>(&BookshelfListBloc::onLoad);
  on<BookshelfListLoadMoreEvent>(&BookshelfListBloc::onMore);
  on<BookshelfListRemoveEvent>(&BookshelfListBloc::onRemove);
  on<BookshelfListSessionChangedEvent>(&BookshelfListBloc::onSessionChanged);
}

std::vector<Book> BookshelfListBloc::unique(const std::vector<Book>& books) {
  std::vector<Book> out;
  std::set<QString> seen;
  for (const Book& book : books)
    if (seen.insert(book.identityKey()).second) out.push_back(book);
  return out;
}

QCoro::Task<> BookshelfListBloc::onLoad(const BookshelfListLoadEvent&, Emitter<BookshelfListState>& emitter) {
  if (std::holds_alternative<BookshelfListSignedOutState>(state())) co_return;
  if (ready() && ready()->busy) co_return;
  const int generation = ++generation_;
  std::optional<BookshelfListReadyState> previous;
  if (ready()) previous = *ready();
  co_await reloadPages(previous, generation, emitter);
}

QCoro::Task<> BookshelfListBloc::reloadPages(std::optional<BookshelfListReadyState> previous, int generation,
                                             Emitter<BookshelfListState>& emitter) {
  if (!previous) {
    emitter(BookshelfListLoadingState{});
  } else {
    BookshelfListReadyState busy{previous->items, previous->page, previous->hasMore, true, std::nullopt,
                                 std::nullopt, false};
    emitter(busy);
  }
  const int pages = previous ? std::max(previous->page, 1) : 1;
  std::vector<Book> books;
  int fetched = 0;
  bool hasMore = false;
  bool failed = false;
  for (int page = 1; page <= pages; ++page) {
    std::optional<std::pair<std::vector<Book>, bool>> answer;
    try {
      const GetMyBookshelfListUseCase getList = getList_;
      answer = co_await getList.call(page);
    } catch (const std::exception& e) {
      qWarning("shelf list: page %d failed: %s", page, e.what());
    }
    if (emitter.isDone() || !current(generation)) co_return;
    if (!answer) {
      failed = true;
      break;
    }
    books.insert(books.end(), answer->first.begin(), answer->first.end());
    fetched = page;
    hasMore = answer->second;
    if (!hasMore) break;
  }
  if (failed) {
    if (!previous) {
      emitter(BookshelfListErrorState{});
    } else {
      emitter(BookshelfListReadyState{previous->items, previous->page, previous->hasMore, false, std::nullopt,
                                      QString::fromUtf8(kReloadFailedMessage), true});
    }
    co_return;
  }
  emitter(BookshelfListReadyState{unique(books), fetched, hasMore, false, std::nullopt, std::nullopt, false});
}

QCoro::Task<> BookshelfListBloc::onMore(const BookshelfListLoadMoreEvent&, Emitter<BookshelfListState>& emitter) {
  const auto* start = ready();
  if (start == nullptr || start->busy) co_return;
  if (start->reloadFailed) {
    add(BookshelfListLoadEvent{});
    co_return;
  }
  if (!start->hasMore) co_return;
  const BookshelfListReadyState before = *start;
  const int generation = generation_;
  BookshelfListReadyState busy = before;
  busy.busy = true;
  busy.message.reset();
  busy.removingKey.reset();
  busy.reloadFailed = false;
  emitter(busy);
  std::optional<std::pair<std::vector<Book>, bool>> answer;
  try {
    const GetMyBookshelfListUseCase getList = getList_;
    answer = co_await getList.call(before.page + 1);
  } catch (const std::exception& e) {
    qWarning("shelf list: next page failed: %s", e.what());
  }
  if (emitter.isDone() || !current(generation)) co_return;
  if (!answer) {
    emitter(BookshelfListReadyState{before.items, before.page, before.hasMore, false, std::nullopt,
                                    QString::fromUtf8(kLoadMoreFailedMessage), false});
    co_return;
  }
  std::vector<Book> items = before.items;
  items.insert(items.end(), answer->first.begin(), answer->first.end());
  emitter(BookshelfListReadyState{unique(items), before.page + 1, answer->second, false, std::nullopt, std::nullopt,
                                  false});
}

QCoro::Task<> BookshelfListBloc::onRemove(const BookshelfListRemoveEvent& event,
                                          Emitter<BookshelfListState>& emitter) {
  const auto* start = ready();
  if (readOnly_ || start == nullptr || start->busy) co_return;
  const QString key = ResourceType::identityKey(event.resourceType, event.resourceId);
  const bool listed =
      std::any_of(start->items.begin(), start->items.end(), [&](const Book& b) { return b.identityKey() == key; });
  if (!listed) co_return;
  const BookshelfListReadyState before = *start;
  const int generation = generation_;
  BookshelfListReadyState busy = before;
  busy.busy = true;
  busy.removingKey = key;
  busy.message.reset();
  busy.reloadFailed = false;
  emitter(busy);

  bool removed = false;
  try {
    const RemoveMyBookshelfItemUseCase remove = remove_;
    co_await remove.call(event.resourceType, event.resourceId);
    removed = true;
  } catch (const std::exception& e) {
    qWarning("shelf list: removal failed: %s", e.what());
  }
  if (emitter.isDone() || !current(generation)) co_return;
  if (!removed) {
    // The book stays where it was: the service still holds it.
    emitter(BookshelfListReadyState{before.items, before.page, before.hasMore, false, std::nullopt,
                                    QString::fromUtf8(kRemoveFailedMessage), before.reloadFailed});
    co_return;
  }
  BookshelfListReadyState without = before;
  std::erase_if(without.items, [&](const Book& b) { return b.identityKey() == key; });
  without.busy = false;
  without.removingKey.reset();
  without.message.reset();
  without.reloadFailed = false;
  co_await reloadPages(without, generation, emitter);
}

QCoro::Task<> BookshelfListBloc::onSessionChanged(const BookshelfListSessionChangedEvent& event,
                                                  Emitter<BookshelfListState>& emitter) {
  ++generation_;
  if (event.signedIn || readOnly_) {
    emitter(BookshelfListLoadingState{});
    add(BookshelfListLoadEvent{});
  } else {
    emitter(BookshelfListSignedOutState{});
  }
  co_return;
}

QString BookshelfListBloc::status() const {
  switch (state().index()) {
    case 0:
      return QStringLiteral("loading");
    case 1:
      return QStringLiteral("signedOut");
    case 2:
      return QStringLiteral("error");
    default:
      return QStringLiteral("ready");
  }
}

void BookshelfListBloc::onStateChanged(const BookshelfListState&, const BookshelfListState& next) {
  const auto* after = std::get_if<BookshelfListReadyState>(&next);
  if (after) items_.setBooks(after->items);
  else if (!std::holds_alternative<BookshelfListLoadingState>(next)) items_.setBooks({});
  emit changed();
}

}  // namespace lk
