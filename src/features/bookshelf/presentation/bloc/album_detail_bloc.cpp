#include "features/bookshelf/presentation/bloc/album_detail_bloc.h"

#include "core/error/exception_text.h"
#include "core/services/auth_session_service.h"

namespace lk {

namespace {

const QString kAlbumGroupType = QStringLiteral("picture_book_group");
const QString kAlbumShelfFailed = QStringLiteral("书架操作失败，请重试");

}  // namespace

bool AlbumDetailLoadedState::hasMore() const {
  const auto it = hasMoreCache.find(currentListKey());
  return it != hasMoreCache.end() && it->second;
}

QString AlbumDetailLoadedState::bookshelfResourceId() const {
  return hasAllOption() && selectedSubAlbumId ? *selectedSubAlbumId : resourceId;
}

QString AlbumDetailLoadedState::bookshelfResourceType() const {
  return hasAllOption() && selectedSubAlbumId ? QStringLiteral("picture_book_album") : resourceType;
}

AlbumDetailBloc::AlbumDetailBloc(QString albumName, std::shared_ptr<MyBookshelfRepository> myBookshelf,
                                 GetAlbumBooksUseCase getAlbumBooks, GetResourceInfoUseCase getResourceInfo,
                                 QObject* parent)
    : QObject(parent),
      Bloc(AlbumDetailInitialState{}),
      routeAlbumName_(std::move(albumName)),
      myBookshelf_(std::move(myBookshelf)),
      getAlbumBooks_(std::move(getAlbumBooks)),
      getResourceInfo_(std::move(getResourceInfo)),
      books_(new BookListModel(this)) {
  on<LoadAlbumDetailEvent>(&AlbumDetailBloc::onLoad);
  on<ChangeSubAlbumEvent>(&AlbumDetailBloc::onChangeSubAlbum);
  on<LoadSubAlbumBooksEvent>(&AlbumDetailBloc::onLoadSubAlbumBooks);
  on<LoadMoreAlbumBooksEvent>(&AlbumDetailBloc::onLoadMore);
  on<AlbumDetailToggleBookshelfEvent>(&AlbumDetailBloc::onToggleBookshelf);
  on<AlbumDetailRetryEvent>(&AlbumDetailBloc::onRetry);
  connect(&AuthSessionService::instance(), &AuthSessionService::changed, this, &AlbumDetailBloc::sessionChanged);
}

void AlbumDetailBloc::close() {
  ++generation_;
  disconnect(&AuthSessionService::instance(), &AuthSessionService::changed, this, &AlbumDetailBloc::sessionChanged);
  Bloc::close();
}

const AlbumDetailLoadedState* AlbumDetailBloc::latest(int generation) const {
  if (isClosed() || generation != generation_) return nullptr;
  return loaded();
}

std::optional<bool> AlbumDetailBloc::recordedStatus(const QString& shelfKey) const {
  const auto it = shelfStatus_.find(shelfKey);
  return it == shelfStatus_.end() ? std::nullopt : it->second;
}

void AlbumDetailBloc::sessionChanged() {
  ++generation_;
  if (!lastLoad_ || isClosed()) return;
  LoadAlbumDetailEvent again = *lastLoad_;
  if (const AlbumDetailLoadedState* s = loaded()) again.initialSubAlbumId = s->selectedSubAlbumId;
  add(again);
}

QCoro::Task<> AlbumDetailBloc::onLoad(const LoadAlbumDetailEvent& event, Emitter<AlbumDetailState>& emitter) {
  lastLoad_ = event;
  const int generation = ++generation_;
  shelfStatus_.clear();
  changeCounters_.clear();
  shelfInFlight_.clear();
  loadMoreInFlight_.clear();
  supportsBookshelf_ = false;
  emitter(AlbumDetailLoadingState{});

  const GetResourceInfoUseCase getInfo = getResourceInfo_;
  const LoadAlbumDetailEvent load = event;
  std::optional<ResourceInfoResult> info;
  std::exception_ptr failure;
  try {
    ResourceInfoResult result = co_await getInfo.call(load.resourceId, load.resourceType);
    info = std::move(result);
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone()) co_return;
  if (generation != generation_) co_return;
  if (!info) {
    emitter(AlbumDetailErrorState{QStringLiteral("加载专辑数据失败: ") + exceptionText(failure),
                                  QStringLiteral("network_error")});
    co_return;
  }

  const bool isGroup = load.resourceType.endsWith(QLatin1String("_group"));
  std::optional<QString> selection;
  const bool initialListed =
      load.initialSubAlbumId && std::any_of(info->albums.begin(), info->albums.end(),
                                            [&](const BookSubCategory& a) { return a.id == *load.initialSubAlbumId; });
  if (isGroup && initialListed)
    selection = load.initialSubAlbumId;
  else if (load.resourceType == kAlbumGroupType)
    selection.reset();
  else if (isGroup)
    selection = info->albums.empty() ? load.resourceId : info->albums.front().id;
  else
    selection = load.resourceId;

  shelfStatus_[load.resourceType + QLatin1Char(':') + load.resourceId] = info->inBookshelf;
  for (const BookSubCategory& album : info->albums)
    shelfStatus_[QStringLiteral("picture_book_album:") + album.id] = album.inBookshelf;
  supportsBookshelf_ = info->inBookshelf.has_value();

  AlbumDetailLoadedState next;
  next.resourceId = load.resourceId;
  next.resourceType = load.resourceType;
  next.albumName = info->name.isEmpty() ? routeAlbumName_ : info->name;
  next.description = info->description;
  next.subAlbums = info->albums;
  next.selectedSubAlbumId = selection;
  next.albumType = isGroup
                       ? QString(load.resourceType)
                             .replace(load.resourceType.indexOf(QLatin1String("_group")), 6, QStringLiteral("_album"))
                       : load.resourceType;
  next.supportsBookshelf = supportsBookshelf_;
  next.inBookshelf = recordedStatus(next.bookshelfKey());
  emitter(next);

  auto books = loadBooks(selection, false, emitter);
  auto shelf = refreshShelfStatus(generation, emitter);
  co_await std::move(books);
  co_await std::move(shelf);
}

QCoro::Task<> AlbumDetailBloc::onChangeSubAlbum(const ChangeSubAlbumEvent& event, Emitter<AlbumDetailState>& emitter) {
  const AlbumDetailLoadedState* s = loaded();
  if (s == nullptr) co_return;
  if (!event.subAlbumId && !s->hasAllOption()) co_return;
  AlbumDetailLoadedState next = *s;
  next.selectedSubAlbumId = event.subAlbumId;
  const QString shelfKey = next.bookshelfKey();
  next.inBookshelf = recordedStatus(shelfKey);
  next.isUpdatingBookshelf = shelfInFlight_.count(shelfKey) > 0;
  next.isLoadingMore = loadMoreInFlight_.count(next.currentListKey()) > 0;
  next.bookshelfError.reset();
  emitter(next);
  const int generation = generation_;
  auto books = loadBooks(event.subAlbumId, false, emitter);
  auto shelf = refreshShelfStatus(generation, emitter);
  co_await std::move(books);
  co_await std::move(shelf);
}

QCoro::Task<> AlbumDetailBloc::onLoadSubAlbumBooks(const LoadSubAlbumBooksEvent& event,
                                                   Emitter<AlbumDetailState>& emitter) {
  co_await loadBooks(event.subAlbumId, false, emitter);
}

QCoro::Task<> AlbumDetailBloc::onLoadMore(const LoadMoreAlbumBooksEvent&, Emitter<AlbumDetailState>& emitter) {
  const AlbumDetailLoadedState* s = loaded();
  if (s == nullptr || !s->hasMore() || s->isCurrentSubAlbumLoading()) co_return;
  co_await loadBooks(s->selectedSubAlbumId, true, emitter);
}

QCoro::Task<> AlbumDetailBloc::onRetry(const AlbumDetailRetryEvent&, Emitter<AlbumDetailState>&) {
  if (lastLoad_) add(*lastLoad_);
  co_return;
}

QCoro::Task<> AlbumDetailBloc::loadBooks(std::optional<QString> subAlbumId, bool loadMore,
                                         Emitter<AlbumDetailState>& emitter) {
  const int generation = generation_;
  if (emitter.isDone()) co_return;
  const AlbumDetailLoadedState* s = latest(generation);
  if (s == nullptr) co_return;
  const QString key = AlbumDetailLoadedState::listKey(subAlbumId);
  if (s->loadingSubAlbums.count(key) > 0 || loadMoreInFlight_.count(key) > 0) co_return;
  if (!loadMore && s->booksCache.count(key) > 0) co_return;
  qint64 page = 1;
  if (loadMore) {
    const auto it = s->currentPageCache.find(key);
    page = (it == s->currentPageCache.end() ? 1 : it->second) + 1;
  }
  AlbumDetailLoadedState marking = *s;
  if (loadMore)
    loadMoreInFlight_.insert(key);
  else
    marking.loadingSubAlbums.insert(key);
  marking.errorsCache.erase(key);
  marking.isLoadingMore = loadMoreInFlight_.count(marking.currentListKey()) > 0;
  emitter(marking);

  std::optional<QString> groupId;
  if (!subAlbumId && s->resourceType == kAlbumGroupType) groupId = s->resourceId;
  const GetAlbumBooksUseCase getBooks = getAlbumBooks_;
  const QString albumType = s->albumType;
  std::optional<AlbumBooksResult> answer;
  try {
    AlbumBooksResult result = co_await getBooks.call(subAlbumId, albumType, groupId, static_cast<int>(page));
    answer = std::move(result);
  } catch (...) {
  }
  if (emitter.isDone()) co_return;  // the controller may be gone: touch nothing
  s = latest(generation);
  if (s == nullptr) co_return;
  AlbumDetailLoadedState next = *s;
  loadMoreInFlight_.erase(key);
  next.loadingSubAlbums.erase(key);
  if (answer) {
    std::vector<Book> books = loadMore ? next.booksCache[key] : std::vector<Book>{};
    books.insert(books.end(), answer->books.begin(), answer->books.end());
    next.booksCache[key] = std::move(books);
    next.currentPageCache[key] = answer->pageNo;
    next.totalCache[key] = answer->total;
    next.hasMoreCache[key] = answer->hasMore && !answer->books.empty();
  } else {
    next.errorsCache[key] = QStringLiteral("加载失败，请重试");
  }
  next.isLoadingMore = loadMoreInFlight_.count(next.currentListKey()) > 0;
  emitter(next);
}

QCoro::Task<> AlbumDetailBloc::refreshShelfStatus(int generation, Emitter<AlbumDetailState>& emitter) {
  if (emitter.isDone()) co_return;
  const AlbumDetailLoadedState* s = latest(generation);
  if (s == nullptr || !supportsBookshelf_) co_return;
  const QString key = s->bookshelfKey();
  if (recordedStatus(key)) co_return;
  bool ok = false;
  const qint64 id = s->bookshelfResourceId().toLongLong(&ok);
  if (!ok) co_return;
  const auto counter = changeCounters_.find(key);
  const int changes = counter == changeCounters_.end() ? 0 : counter->second;
  const std::shared_ptr<MyBookshelfRepository> repository = myBookshelf_;
  const QString type = s->bookshelfResourceType();
  std::optional<bool> answer;
  try {
    const bool inShelf = co_await repository->checkInBookshelf(type, id);
    answer = inShelf;
  } catch (...) {
  }
  if (emitter.isDone()) co_return;  // the controller may be gone: touch nothing
  s = latest(generation);
  if (s == nullptr || !answer) co_return;
  const auto now = changeCounters_.find(key);
  if ((now == changeCounters_.end() ? 0 : now->second) != changes) co_return;
  shelfStatus_[key] = answer;
  if (s->bookshelfKey() != key) co_return;
  AlbumDetailLoadedState next = *s;
  next.inBookshelf = answer;
  emitter(next);
}

QCoro::Task<> AlbumDetailBloc::onToggleBookshelf(const AlbumDetailToggleBookshelfEvent&,
                                                 Emitter<AlbumDetailState>& emitter) {
  const AlbumDetailLoadedState* s = loaded();
  if (s == nullptr || !s->inBookshelf) co_return;
  const QString key = s->bookshelfKey();
  if (shelfInFlight_.count(key) > 0) co_return;
  bool ok = false;
  const qint64 id = s->bookshelfResourceId().toLongLong(&ok);
  if (!ok) co_return;
  const int generation = generation_;
  const bool target = !*s->inBookshelf;
  const QString type = s->bookshelfResourceType();
  shelfInFlight_.insert(key);
  ++changeCounters_[key];
  shelfStatus_[key] = target;
  AlbumDetailLoadedState optimistic = *s;
  optimistic.inBookshelf = target;
  optimistic.isUpdatingBookshelf = true;
  optimistic.bookshelfError.reset();
  emitter(optimistic);

  const std::shared_ptr<MyBookshelfRepository> repository = myBookshelf_;
  bool failed = false;
  try {
    if (target)
      co_await repository->addToBookshelf(type, id);
    else
      co_await repository->removeFromBookshelf(type, id);
  } catch (...) {
    failed = true;
  }
  if (emitter.isDone()) co_return;
  if (isClosed() || generation != generation_) co_return;
  std::optional<QString> error;
  if (failed) {
    shelfStatus_[key] = !target;
    error = kAlbumShelfFailed;
  }
  shelfInFlight_.erase(key);
  s = loaded();
  if (s == nullptr || s->bookshelfKey() != key) co_return;
  // Only the shelf fields of the state shown now: the rest may have moved on.
  AlbumDetailLoadedState next = *s;
  next.inBookshelf = recordedStatus(key);
  next.isUpdatingBookshelf = false;
  next.bookshelfError = error;
  emitter(next);
}

void AlbumDetailBloc::changeSubAlbum(const QString& subAlbumId) {
  if (subAlbumId.isEmpty() || subAlbumId == QLatin1String(AlbumDetailLoadedState::kAllKey))
    add(ChangeSubAlbumEvent{std::nullopt});
  else
    add(ChangeSubAlbumEvent{subAlbumId});
}

void AlbumDetailBloc::retryBooks() {
  if (const AlbumDetailLoadedState* s = loaded()) add(LoadSubAlbumBooksEvent{s->selectedSubAlbumId});
}

QString AlbumDetailBloc::searchHintFor(const AlbumDetailLoadedState& s) {
  return QStringLiteral("在「%1」中搜索").arg(s.albumName);
}

SearchParams AlbumDetailBloc::searchParamsFor(const AlbumDetailLoadedState& s) {
  std::optional<QString> code;
  std::optional<QString> name;
  if (s.selectedSubAlbumId && !s.selectedSubAlbumId->isEmpty()) {
    code = s.selectedSubAlbumId;
    if (!s.subAlbums.empty()) {
      name = s.subAlbums.front().name;
      for (const BookSubCategory& sub : s.subAlbums) {
        if (sub.id == *s.selectedSubAlbumId) {
          name = sub.name;
          break;
        }
      }
    }
  }
  return SearchParams::album(s.resourceId, s.albumName, searchHintFor(s), s.resourceType, code, name);
}

QString AlbumDetailBloc::status() const {
  if (std::holds_alternative<AlbumDetailLoadingState>(state())) return QStringLiteral("loading");
  if (std::holds_alternative<AlbumDetailErrorState>(state())) return QStringLiteral("error");
  if (loaded()) return QStringLiteral("loaded");
  return QStringLiteral("initial");
}

QString AlbumDetailBloc::resourceType() const { return loaded() ? loaded()->resourceType : QString(); }
QString AlbumDetailBloc::albumName() const { return loaded() ? loaded()->albumName : QString(); }
QString AlbumDetailBloc::description() const {
  return loaded() ? loaded()->description.value_or(QString()) : QString();
}

QVariantList AlbumDetailBloc::subAlbums() const {
  QVariantList out;
  if (const AlbumDetailLoadedState* s = loaded()) {
    for (const BookSubCategory& sub : s->subAlbums)
      out.append(QVariantMap{{QStringLiteral("id"), sub.id}, {QStringLiteral("name"), sub.name}});
  }
  return out;
}

QString AlbumDetailBloc::selectedSubAlbumId() const {
  return loaded() ? loaded()->selectedSubAlbumId.value_or(QString()) : QString();
}
bool AlbumDetailBloc::hasAllOption() const { return loaded() && loaded()->hasAllOption(); }
bool AlbumDetailBloc::showSubAlbums() const {
  return loaded() && (loaded()->hasAllOption() || !loaded()->subAlbums.empty());
}
bool AlbumDetailBloc::supportsBookshelf() const { return loaded() && loaded()->supportsBookshelf; }
bool AlbumDetailBloc::inBookshelfKnown() const { return loaded() && loaded()->inBookshelf.has_value(); }
bool AlbumDetailBloc::inBookshelf() const { return loaded() && loaded()->inBookshelf.value_or(false); }
bool AlbumDetailBloc::isUpdatingBookshelf() const { return loaded() && loaded()->isUpdatingBookshelf; }

QString AlbumDetailBloc::booksView() const {
  const AlbumDetailLoadedState* s = loaded();
  if (s == nullptr) return QStringLiteral("placeholders");
  const QString key = s->currentListKey();
  const auto books = s->booksCache.find(key);
  if (s->loadingSubAlbums.count(key) > 0) return QStringLiteral("placeholders");
  if (s->errorsCache.count(key) > 0 && books == s->booksCache.end()) return QStringLiteral("error");
  if (books == s->booksCache.end()) return QStringLiteral("placeholders");
  return books->second.empty() ? QStringLiteral("empty") : QStringLiteral("books");
}

bool AlbumDetailBloc::hasMore() const { return loaded() && loaded()->hasMore(); }
bool AlbumDetailBloc::isLoadingMore() const { return loaded() && loaded()->isLoadingMore; }
bool AlbumDetailBloc::showEarTraining() const {
  const QString type = resourceType();
  return type == QLatin1String("picture_book_album") || type == kAlbumGroupType;
}
QString AlbumDetailBloc::searchHint() const { return loaded() ? searchHintFor(*loaded()) : QString(); }

void AlbumDetailBloc::onStateChanged(const AlbumDetailState& previous, const AlbumDetailState& next) {
  const auto* before = std::get_if<AlbumDetailLoadedState>(&previous);
  const auto* after = std::get_if<AlbumDetailLoadedState>(&next);
  if (after != nullptr) {
    const auto it = after->booksCache.find(after->currentListKey());
    books_->setBooks(it == after->booksCache.end() ? std::vector<Book>{} : it->second);
  } else {
    books_->setBooks({});
  }
  Q_EMIT viewChanged();
  const bool listen = before == nullptr || after == nullptr || before->isLoadingMore != after->isLoadingMore ||
                      before->loadingSubAlbums != after->loadingSubAlbums ||
                      before->bookshelfError != after->bookshelfError;
  if (!listen || after == nullptr) return;
  if (after->bookshelfError) Q_EMIT bookshelfErrorRaised(*after->bookshelfError);
  if (!after->isLoadingMore) Q_EMIT loadFinished(after->hasMore());
}

}  // namespace lk
