#include "features/my_bookshelf/presentation/bloc/my_bookshelf_bloc.h"

#include "core/services/auth_session_service.h"
#include "features/bookshelf/domain/exceptions/bookshelf_session_changed_exception.h"

#include <QDebug>

namespace lk {

namespace {
int myBookshelfRevision() { return AuthSessionService::instance().authSessionRevision(); }
}  // namespace

MyBookshelfBloc::MyBookshelfBloc(GetMyBookshelfListUseCase getList, QObject* parent)
    : QObject(parent), Bloc(MyBookshelfInitialState{}), getList_(std::move(getList)), books_(this) {
  on<LoadMyBookshelfEvent>(&MyBookshelfBloc::onLoad);
  on<RefreshMyBookshelfEvent>(&MyBookshelfBloc::onRefresh);
  on<LoadMoreMyBookshelfEvent>(&MyBookshelfBloc::onLoadMore);
}

bool MyBookshelfBloc::stale(int generation, int revision, bool sessionChanged) {
  if (generation != generation_) return true;
  if (!sessionChanged && revision == myBookshelfRevision()) return false;
  qDebug("my bookshelf: an answer of an earlier sign-in session was dropped; reloading");
  add(LoadMyBookshelfEvent{});
  return true;
}

QCoro::Task<> MyBookshelfBloc::onLoad(const LoadMyBookshelfEvent&, Emitter<MyBookshelfState>& emitter) {
  const int generation = ++generation_;
  const int revision = myBookshelfRevision();
  emitter(MyBookshelfLoadingState{});
  page_ = 1;
  std::optional<std::pair<std::vector<Book>, bool>> answer;
  std::optional<QString> failure;
  bool sessionChanged = false;
  try {
    const GetMyBookshelfListUseCase getList = getList_;
    answer = co_await getList.call(1);
  } catch (const BookshelfSessionChangedException&) {
    sessionChanged = true;
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  if (emitter.isDone() || stale(generation, revision, sessionChanged)) co_return;
  if (!answer) {
    emitter(MyBookshelfErrorState{failure.value_or(QString())});
    co_return;
  }
  emitter(MyBookshelfLoadedState{answer->first, answer->second, false, std::nullopt, 0});
}

QCoro::Task<> MyBookshelfBloc::onRefresh(const RefreshMyBookshelfEvent&, Emitter<MyBookshelfState>& emitter) {
  const auto* current = loaded();
  if (current == nullptr) co_return;
  // A refresh supersedes a next page still on its way.
  const int generation = ++generation_;
  const int revision = myBookshelfRevision();
  const int version = current->refreshVersion;
  std::optional<std::pair<std::vector<Book>, bool>> answer;
  bool sessionChanged = false;
  try {
    const GetMyBookshelfListUseCase getList = getList_;
    answer = co_await getList.call(1);
  } catch (const BookshelfSessionChangedException&) {
    sessionChanged = true;
  } catch (const std::exception& e) {
    qWarning("my bookshelf: refresh failed: %s", e.what());
  }
  if (emitter.isDone() || stale(generation, revision, sessionChanged)) co_return;
  current = loaded();
  if (current == nullptr) co_return;
  MyBookshelfLoadedState next = *current;
  next.refreshVersion = version + 1;
  next.isLoadingMore = false;
  if (answer) {
    page_ = 1;
    next.books = answer->first;
    next.hasMore = answer->second;
  }
  emitter(next);
}

QCoro::Task<> MyBookshelfBloc::onLoadMore(const LoadMoreMyBookshelfEvent&, Emitter<MyBookshelfState>& emitter) {
  const auto* current = loaded();
  if (current == nullptr || !current->hasMore || current->isLoadingMore) co_return;
  const MyBookshelfLoadedState before = *current;
  MyBookshelfLoadedState busy = before;
  busy.isLoadingMore = true;
  busy.loadMoreError.reset();
  emitter(busy);
  const int generation = generation_;
  const int revision = myBookshelfRevision();
  // The counter moves only when the page arrives, so a dropped answer never skips one.
  const int page = page_ + 1;
  std::optional<std::pair<std::vector<Book>, bool>> answer;
  std::optional<QString> failure;
  bool sessionChanged = false;
  try {
    const GetMyBookshelfListUseCase getList = getList_;
    answer = co_await getList.call(page);
  } catch (const BookshelfSessionChangedException&) {
    sessionChanged = true;
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  if (emitter.isDone() || stale(generation, revision, sessionChanged)) co_return;
  MyBookshelfLoadedState next = before;
  next.isLoadingMore = false;
  if (!answer) {
    next.loadMoreError = failure;
    emitter(next);
    co_return;
  }
  page_ = page;
  next.books.insert(next.books.end(), answer->first.begin(), answer->first.end());
  next.hasMore = answer->second;
  next.loadMoreError.reset();
  emitter(next);
}

QString MyBookshelfBloc::status() const {
  switch (state().index()) {
    case 0:
      return QStringLiteral("initial");
    case 1:
      return QStringLiteral("loading");
    case 2:
      return QStringLiteral("loaded");
    default:
      return QStringLiteral("error");
  }
}

QString MyBookshelfBloc::errorMessage() const {
  const auto* error = std::get_if<MyBookshelfErrorState>(&state());
  return error ? error->message : QString();
}

void MyBookshelfBloc::onStateChanged(const MyBookshelfState& previous, const MyBookshelfState& next) {
  const auto* after = std::get_if<MyBookshelfLoadedState>(&next);
  books_.setBooks(after ? after->books : std::vector<Book>{});
  if (previous.index() != next.index() || std::holds_alternative<MyBookshelfErrorState>(next)) emit statusChanged();
  emit listChanged();
}

}  // namespace lk
