#include "features/bookshelf/presentation/bloc/bookshelf_catalog_bloc.h"

#include "features/bookshelf/domain/exceptions/bookshelf_category_unavailable_exception.h"

#include <QSet>

namespace lk {

BookshelfCatalogBloc::BookshelfCatalogBloc(std::shared_ptr<GetBookshelfCategoryPage> getPage, QString resourceType,
                                           std::optional<QString> subCategoryCode, QObject* parent)
    : QObject(parent),
      Bloc(BookshelfCatalogLoadingState{}),
      getPage_(std::move(getPage)),
      resourceType_(std::move(resourceType)),
      subCategoryCode_(std::move(subCategoryCode)),
      books_(new BookListModel(this)) {
  on<BookshelfCatalogLoadEvent>(&BookshelfCatalogBloc::onLoad);
  on<BookshelfCatalogLoadMoreEvent>(&BookshelfCatalogBloc::onLoadMore);
}

std::vector<Book> BookshelfCatalogBloc::unique(const std::vector<Book>& books) {
  std::vector<Book> out;
  QSet<QString> seen;
  for (const Book& book : books) {
    const QString key = book.identityKey();
    if (seen.contains(key)) continue;
    seen.insert(key);
    out.push_back(book);
  }
  return out;
}

QCoro::Task<> BookshelfCatalogBloc::onLoad(const BookshelfCatalogLoadEvent& event,
                                           Emitter<BookshelfCatalogState>& emitter) {
  const int generation = ++generation_;
  const std::shared_ptr<GetBookshelfCategoryPage> getPage = getPage_;
  if (event.clear) getPage->clear(resourceType_);
  emitter(BookshelfCatalogLoadingState{});
  const QString type = resourceType_;
  const std::optional<QString> code = subCategoryCode_;
  bool unavailable = false;
  try {
    const CategoryDetailResult page = co_await getPage->call(1, kPageSize, type, code);
    if (emitter.isDone()) co_return;
    if (generation != generation_) co_return;
    emitter(BookshelfCatalogLoadedState{unique(page.books), 1, page.hasMore, false, false});
    co_return;
  } catch (const BookshelfCategoryUnavailableException&) {
    unavailable = true;
  } catch (...) {
  }
  if (emitter.isDone()) co_return;
  if (generation != generation_) co_return;
  emitter(BookshelfCatalogErrorState{unavailable});
}

QCoro::Task<> BookshelfCatalogBloc::onLoadMore(const BookshelfCatalogLoadMoreEvent&,
                                               Emitter<BookshelfCatalogState>& emitter) {
  const BookshelfCatalogLoadedState* s = loaded();
  if (s == nullptr || s->isLoadingMore || !s->hasMore) co_return;
  const int generation = generation_;
  const BookshelfCatalogLoadedState before = *s;
  emitter(BookshelfCatalogLoadedState{before.items, before.page, before.hasMore, true, false});
  const std::shared_ptr<GetBookshelfCategoryPage> getPage = getPage_;
  const QString type = resourceType_;
  const std::optional<QString> code = subCategoryCode_;
  std::optional<CategoryDetailResult> answer;
  try {
    CategoryDetailResult page = co_await getPage->call(before.page + 1, kPageSize, type, code);
    answer = std::move(page);
  } catch (...) {
  }
  if (emitter.isDone()) co_return;
  if (generation != generation_) co_return;
  if (!answer) {
    emitter(BookshelfCatalogLoadedState{before.items, before.page, before.hasMore, false, true});
    co_return;
  }
  std::vector<Book> merged = before.items;
  merged.insert(merged.end(), answer->books.begin(), answer->books.end());
  emitter(BookshelfCatalogLoadedState{unique(merged), before.page + 1, answer->hasMore, false, false});
}

QString BookshelfCatalogBloc::status() const {
  if (std::holds_alternative<BookshelfCatalogLoadedState>(state())) return QStringLiteral("loaded");
  if (std::holds_alternative<BookshelfCatalogErrorState>(state())) return QStringLiteral("error");
  return QStringLiteral("loading");
}

bool BookshelfCatalogBloc::unavailable() const {
  const auto* e = std::get_if<BookshelfCatalogErrorState>(&state());
  return e != nullptr && e->unavailable;
}

void BookshelfCatalogBloc::onStateChanged(const BookshelfCatalogState&, const BookshelfCatalogState& next) {
  const auto* s = std::get_if<BookshelfCatalogLoadedState>(&next);
  books_->setBooks(s ? s->items : std::vector<Book>{});
  Q_EMIT viewChanged();
}

}  // namespace lk
