#include "features/vocabulary/presentation/bloc/word_book_search_bloc.h"

#include "features/vocabulary/presentation/utils/word_study_error_message.h"

namespace lk {

WordBookSearchBloc::WordBookSearchBloc(std::shared_ptr<WordBookSearchRepository> repository, QObject* parent)
    : QObject(parent), Bloc(WordBookSearchState{}), repository_(std::move(repository)), books_(this) {
  on<WordBookSearchSubmittedEvent>(&WordBookSearchBloc::onSearch);
  on<WordBookSearchLoadMoreEvent>(&WordBookSearchBloc::onLoadMore);
}

QString WordBookSearchBloc::body() const {
  const WordBookSearchState& s = state();
  if (!s.hasSearched) return QStringLiteral("idle");
  if (s.isSearching) return QStringLiteral("searching");
  if (s.errorMessage) return QStringLiteral("error");
  if (s.books.empty()) return QStringLiteral("empty");
  return QStringLiteral("results");
}

int WordBookSearchBloc::errorType() const { return wordStudyErrorViewType(state().errorCode); }

void WordBookSearchBloc::onStateChanged(const WordBookSearchState& previous, const WordBookSearchState& next) {
  books_.setBooks(next.books);
  Q_EMIT viewChanged();
  if (next.paginationError && next.paginationError != previous.paginationError)
    Q_EMIT paginationFailed(*next.paginationError);
}

QCoro::Task<> WordBookSearchBloc::onSearch(const WordBookSearchSubmittedEvent& event,
                                           Emitter<WordBookSearchState>& emitter) {
  const QString keyword = event.keyword.trimmed();
  if (keyword.isEmpty()) co_return;
  const int generation = ++generation_;
  WordBookSearchState fresh;
  fresh.keyword = keyword;
  fresh.hasSearched = true;
  fresh.isSearching = true;
  emitter(fresh);
  std::shared_ptr<WordBookSearchRepository> repository = repository_;
  WordBookPage page;
  std::exception_ptr failure;
  try {
    page = co_await repository->searchBooks(keyword, 1, 20);
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone() || generation != generation_) co_return;
  WordBookSearchState next;
  next.keyword = keyword;
  next.hasSearched = true;
  if (failure) {
    next.errorMessage = wordStudyErrorMessage(failure);
    next.errorCode = wordStudyErrorCode(failure);
  } else {
    next.books = page.books;
    next.total = page.total;
    next.pageNo = page.pageNo;
    next.pageSize = page.pageSize;
  }
  emitter(next);
}

QCoro::Task<> WordBookSearchBloc::onLoadMore(const WordBookSearchLoadMoreEvent&, Emitter<WordBookSearchState>& emitter) {
  const WordBookSearchState started = state();
  if (!started.hasSearched || started.isSearching || started.isLoadingMore || !started.hasMore()) co_return;
  const int generation = generation_;
  WordBookSearchState marked = started;
  marked.isLoadingMore = true;
  marked.paginationError.reset();
  emitter(marked);
  std::shared_ptr<WordBookSearchRepository> repository = repository_;
  WordBookPage page;
  std::exception_ptr failure;
  try {
    page = co_await repository->searchBooks(started.keyword, started.pageNo + 1, started.pageSize);
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone() || generation != generation_) co_return;
  WordBookSearchState next = state();
  if (failure) {
    next.isLoadingMore = false;
    next.paginationError = wordStudyErrorMessage(failure);
    emitter(next);
    co_return;
  }
  if (next.keyword != started.keyword || next.pageNo != started.pageNo) co_return;
  next.books.insert(next.books.end(), page.books.begin(), page.books.end());
  next.total = page.total;
  next.pageNo = page.pageNo;
  next.pageSize = page.pageSize;
  next.isLoadingMore = false;
  emitter(next);
}

}  // namespace lk
