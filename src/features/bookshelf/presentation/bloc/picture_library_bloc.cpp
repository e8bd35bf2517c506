#include "features/bookshelf/presentation/bloc/picture_library_bloc.h"

#include "features/bookshelf/presentation/bloc/bookshelf_catalog_bloc.h"

#include <QSet>

namespace lk {

namespace {

const QString kLibraryCatalogFailed = QStringLiteral("绘本馆目录加载失败，请重试");
const QString kLibraryResourceFailed = QStringLiteral("专辑信息加载失败，请重试");
const QString kLibraryBooksFailed = QStringLiteral("绘本加载失败，请重试");
const QString kLibraryShelfCheckFailed = QStringLiteral("书架状态加载失败，点击重试");
const QString kLibraryShelfTapCheckFailed = QStringLiteral("书架状态加载失败，请重试");
const QString kLibraryShelfChangeFailed = QStringLiteral("书架操作失败，请重试");

PictureLibraryState initialLibraryState(QString language) {
  PictureLibraryState first;
  first.viewModel.language = std::move(language);
  return first;
}

template <typename T>
T libraryEntryOr(const std::map<QString, T>& map, const QString& key) {
  const auto it = map.find(key);
  return it == map.end() ? T{} : it->second;
}

}  // namespace

PictureLibraryBloc::PictureLibraryBloc(PictureLibraryBookshelfUseCases bookshelf, GetAlbumBooksUseCase getAlbumBooks,
                                       GetPictureLibraryCatalogUseCase getCatalog,
                                       GetResourceInfoUseCase getResourceInfo, QString language, QObject* parent)
    : QObject(parent),
      Bloc(initialLibraryState(std::move(language))),
      bookshelf_(std::move(bookshelf)),
      getAlbumBooks_(std::move(getAlbumBooks)),
      getCatalog_(std::move(getCatalog)),
      getResourceInfo_(std::move(getResourceInfo)),
      books_(new BookListModel(this)) {
  on<PictureLibraryLoadEvent>(&PictureLibraryBloc::onLoad);
  on<PictureLibraryChangeLanguageEvent>(&PictureLibraryBloc::onChangeLanguage);
  on<PictureLibrarySelectResourceEvent>(&PictureLibraryBloc::onSelectResource);
  on<PictureLibrarySelectAlbumEvent>(&PictureLibraryBloc::onSelectAlbum);
  on<PictureLibraryRetryResourceEvent>(&PictureLibraryBloc::onRetryResource);
  on<PictureLibraryRetryBooksEvent>(&PictureLibraryBloc::onRetryBooks);
  on<PictureLibraryLoadMoreEvent>(&PictureLibraryBloc::onLoadMore);
  on<PictureLibraryToggleBookshelfEvent>(&PictureLibraryBloc::onToggleBookshelf);
  on<PictureLibraryRefreshShelfEvent>(&PictureLibraryBloc::onRefreshShelf);
}

bool PictureLibraryBloc::valid(int generation) const { return generation == generation_; }

void PictureLibraryBloc::emitViewModel(PictureLibraryViewModel viewModel, const PictureEmitter& emitter) {
  if (emitter.isDone()) return;
  for (auto& [language, cached] : languageViews_) cached.shelfViews = viewModel.shelfViews;
  emitter(PictureLibraryState{std::move(viewModel)});
}

PictureLibraryViewModel PictureLibraryBloc::withoutPendingReads(PictureLibraryViewModel vm) {
  for (auto& [key, resource] : vm.resources)
    if (resource.status == PictureLibraryLoadStatus::loading) resource.status = PictureLibraryLoadStatus::initial;
  for (auto& [key, books] : vm.bookViews) {
    if (books.status == PictureLibraryLoadStatus::loading) books.status = PictureLibraryLoadStatus::initial;
    books.isLoadingMore = false;
  }
  for (auto& [key, shelf] : vm.shelfViews) shelf.isLoading = false;
  return vm;
}

// --- handlers -------------------------------------------------------------

QCoro::Task<> PictureLibraryBloc::onLoad(const PictureLibraryLoadEvent& event, PictureEmitter& emitter) {
  co_await loadCatalog(viewModel().language, event.isSignedIn, event.resetSelection, false, emitter);
}

QCoro::Task<> PictureLibraryBloc::onChangeLanguage(const PictureLibraryChangeLanguageEvent& event,
                                                   PictureEmitter& emitter) {
  const PictureLibraryViewModel shown = viewModel();
  const QString language = event.language;
  if (language == shown.language) co_return;
  if (event.isSignedIn != shown.isSignedIn) {
    co_await loadCatalog(language, event.isSignedIn, true, false, emitter);
    co_return;
  }
  const PictureLibraryViewModel left = withoutPendingReads(shown);
  languageViews_[shown.language] = left;
  const auto cached = languageViews_.find(language);
  if (cached == languageViews_.end() || cached->second.catalogStatus != PictureLibraryLoadStatus::ready) {
    co_await loadCatalog(language, event.isSignedIn, true, true, emitter);
    co_return;
  }
  const int generation = ++generation_;
  PictureLibraryViewModel next = cached->second;
  next.shelfMutationVersion = shown.shelfMutationVersion;
  next.messageVersion = shown.messageVersion;
  next.message.reset();
  next.shelfViews = left.shelfViews;
  emitViewModel(std::move(next), emitter);
  if (const auto selected = state().selectedResource()) co_await loadResource(*selected, generation, false, emitter);
}

QCoro::Task<> PictureLibraryBloc::onSelectResource(const PictureLibrarySelectResourceEvent& event,
                                                   PictureEmitter& emitter) {
  const QString key = event.resourceType + QLatin1Char(':') + QString::number(event.resourceId);
  std::optional<PictureLibraryItemEntity> entry;
  for (const PictureLibraryItemEntity& item : viewModel().catalog) {
    if (item.identityKey() == key) {
      entry = item;
      break;
    }
  }
  if (!entry) co_return;
  PictureLibraryViewModel next = viewModel();
  next.selectedResourceKey = key;
  emitViewModel(std::move(next), emitter);
  co_await loadResource(*entry, generation_, false, emitter);
}

QCoro::Task<> PictureLibraryBloc::onSelectAlbum(const PictureLibrarySelectAlbumEvent& event, PictureEmitter& emitter) {
  const auto selected = state().selectedResource();
  if (!selected || !selected->isGroup()) co_return;
  if (event.albumId) {
    bool ok = false;
    const qint64 id = event.albumId->toLongLong(&ok);
    if (!ok || id < 1) co_return;
  }
  PictureLibraryViewModel next = viewModel();
  next.selectedAlbums[selected->identityKey()] = event.albumId;
  emitViewModel(std::move(next), emitter);
  co_await loadBooksAndShelf(generation_, emitter);
}

QCoro::Task<> PictureLibraryBloc::onRetryResource(const PictureLibraryRetryResourceEvent&, PictureEmitter& emitter) {
  if (const auto selected = state().selectedResource()) co_await loadResource(*selected, generation_, true, emitter);
}

QCoro::Task<> PictureLibraryBloc::onRetryBooks(const PictureLibraryRetryBooksEvent&, PictureEmitter& emitter) {
  co_await loadBooks(generation_, false, true, emitter);
}

QCoro::Task<> PictureLibraryBloc::onLoadMore(const PictureLibraryLoadMoreEvent&, PictureEmitter& emitter) {
  co_await loadBooks(generation_, true, false, emitter);
}

QCoro::Task<> PictureLibraryBloc::onToggleBookshelf(const PictureLibraryToggleBookshelfEvent&,
                                                    PictureEmitter& emitter) {
  const auto target = state().shelfTarget();
  const auto key = state().shelfTargetKey();
  if (!target || !key) co_return;
  if (!viewModel().isSignedIn) co_return;
  const int generation = generation_;
  const int reset = resetGeneration_;
  const int shelfRefresh = shelfRefreshGeneration_;
  PictureLibraryShelfViewModel current = libraryEntryOr(viewModel().shelfViews, *key);
  if (current.isLoading || current.isSaving) co_return;
  if (!current.inBookshelf) {
    co_await checkShelf(*target, *key, generation, emitter);
    if (emitter.isDone()) co_return;
    if (!valid(generation) || shelfRefresh != shelfRefreshGeneration_) co_return;
    current = libraryEntryOr(viewModel().shelfViews, *key);
    if (!current.inBookshelf) {
      PictureLibraryViewModel next = viewModel();
      next.message = kLibraryShelfTapCheckFailed;
      ++next.messageVersion;
      emitViewModel(std::move(next), emitter);
      co_return;
    }
  }
  const bool was = *current.inBookshelf;
  PictureLibraryViewModel saving = viewModel();
  saving.shelfViews[*key] = PictureLibraryShelfViewModel{!was, current.isLoading, true, std::nullopt};
  emitViewModel(std::move(saving), emitter);

  const PictureLibraryBookshelfUseCases bookshelf = bookshelf_;
  const QString type = target->first;
  const qint64 id = target->second;
  bool failed = false;
  try {
    co_await bookshelf.set(type, id, !was);
  } catch (...) {
    failed = true;
  }
  // Not the generation: a change finishes and shows after a switch of
  // language or entry too; only a reset of the library drops it.
  if (emitter.isDone()) co_return;
  if (reset != resetGeneration_) co_return;
  PictureLibraryViewModel next = viewModel();
  if (!failed) {
    next.shelfViews[*key] = PictureLibraryShelfViewModel{!was, false, false, std::nullopt};
    ++next.shelfMutationVersion;
  } else {
    next.shelfViews[*key] = PictureLibraryShelfViewModel{was, current.isLoading, false, kLibraryShelfChangeFailed};
    next.message = kLibraryShelfChangeFailed;
    ++next.messageVersion;
  }
  emitViewModel(std::move(next), emitter);
}

QCoro::Task<> PictureLibraryBloc::onRefreshShelf(const PictureLibraryRefreshShelfEvent&, PictureEmitter& emitter) {
  const auto saving = [](const PictureLibraryViewModel& vm) {
    return std::any_of(vm.shelfViews.begin(), vm.shelfViews.end(), [](const auto& e) { return e.second.isSaving; });
  };
  if (saving(viewModel())) co_return;
  for (const auto& [language, cached] : languageViews_)
    if (saving(cached)) co_return;
  ++shelfRefreshGeneration_;
  for (auto& [language, cached] : languageViews_) cached.shelfViews.clear();
  PictureLibraryViewModel next = viewModel();
  next.shelfViews.clear();
  emitViewModel(std::move(next), emitter);
  co_await checkCurrentShelf(generation_, emitter);
}

// --- operations -----------------------------------------------------------

QCoro::Task<> PictureLibraryBloc::loadCatalog(QString language, bool isSignedIn, bool resetSelection,
                                              bool keepLanguages, PictureEmitter& emitter) {
  const PictureLibraryViewModel shown = viewModel();
  const bool fullReset = !keepLanguages && (resetSelection || isSignedIn != shown.isSignedIn);
  if (fullReset) {
    ++resetGeneration_;
    languageViews_.clear();
  }
  const int generation = ++generation_;
  languageViews_.erase(language);
  const std::optional<QString> keptSelection = resetSelection ? std::nullopt : shown.selectedResourceKey;
  const std::map<QString, std::optional<QString>> keptAlbums =
      resetSelection ? std::map<QString, std::optional<QString>>{} : shown.selectedAlbums;
  std::map<QString, PictureLibraryShelfViewModel> shelf;
  if (keepLanguages) {
    shelf = withoutPendingReads(shown).shelfViews;
  } else if (!fullReset) {
    for (const auto& [key, entry] : shown.shelfViews)
      if (entry.isSaving) shelf[key] = entry;
  }
  PictureLibraryViewModel loading;
  loading.language = language;
  loading.catalogStatus = PictureLibraryLoadStatus::loading;
  loading.isSignedIn = isSignedIn;
  loading.shelfMutationVersion = shown.shelfMutationVersion;
  loading.messageVersion = shown.messageVersion;
  loading.shelfViews = std::move(shelf);
  emitViewModel(std::move(loading), emitter);

  const GetPictureLibraryCatalogUseCase getCatalog = getCatalog_;
  std::optional<std::vector<PictureLibraryItemEntity>> catalog;
  try {
    std::vector<PictureLibraryItemEntity> items = co_await getCatalog.call(language);
    catalog = std::move(items);
  } catch (...) {
  }
  if (emitter.isDone()) co_return;  // the controller may be gone
  if (!valid(generation)) co_return;
  if (!catalog) {
    PictureLibraryViewModel failed = viewModel();
    failed.catalogStatus = PictureLibraryLoadStatus::error;
    failed.catalogError = kLibraryCatalogFailed;
    emitViewModel(std::move(failed), emitter);
    co_return;
  }
  std::vector<PictureLibraryItemEntity> entries;
  QSet<QString> seen;
  for (const PictureLibraryItemEntity& item : *catalog) {
    const QString key = item.identityKey();
    if (seen.contains(key)) continue;
    seen.insert(key);
    entries.push_back(item);
  }
  std::optional<QString> selection;
  if (keptSelection && seen.contains(*keptSelection))
    selection = keptSelection;
  else if (!entries.empty())
    selection = entries.front().identityKey();
  PictureLibraryViewModel ready = viewModel();
  ready.catalogStatus = PictureLibraryLoadStatus::ready;
  ready.catalog = std::move(entries);
  ready.selectedResourceKey = selection;
  ready.selectedAlbums = keptAlbums;
  emitViewModel(std::move(ready), emitter);
  if (const auto selected = state().selectedResource()) co_await loadResource(*selected, generation, false, emitter);
}

QCoro::Task<> PictureLibraryBloc::loadResource(PictureLibraryItemEntity entry, int generation, bool retry,
                                               PictureEmitter& emitter) {
  const QString key = viewModel().language + QLatin1Char('|') + entry.identityKey();
  const PictureLibraryResourceViewModel current = libraryEntryOr(viewModel().resources, key);
  const bool skip = current.status == PictureLibraryLoadStatus::loading ||
                    (current.status == PictureLibraryLoadStatus::ready && !retry);
  if (!skip) {
    PictureLibraryViewModel loading = viewModel();
    PictureLibraryResourceViewModel marked = current;
    marked.status = PictureLibraryLoadStatus::loading;
    marked.error.reset();
    loading.resources[key] = marked;
    emitViewModel(std::move(loading), emitter);

    const int shelfRefresh = shelfRefreshGeneration_;
    const GetResourceInfoUseCase getInfo = getResourceInfo_;
    const QString id = QString::number(entry.resourceId);
    const QString type = entry.resourceType;
    std::optional<ResourceInfoResult> info;
    try {
      ResourceInfoResult result = co_await getInfo.call(id, type);
      info = std::move(result);
    } catch (...) {
    }
    if (emitter.isDone()) co_return;  // the controller may be gone
    if (!valid(generation)) co_return;
    PictureLibraryViewModel next = viewModel();
    if (!info) {
      PictureLibraryResourceViewModel failed = current;
      failed.status = PictureLibraryLoadStatus::error;
      failed.error = kLibraryResourceFailed;
      next.resources[key] = failed;
      emitViewModel(std::move(next), emitter);
      co_return;
    }
    if (next.isSignedIn && shelfRefresh == shelfRefreshGeneration_) {
      if (info->inBookshelf && next.shelfViews.count(entry.identityKey()) == 0)
        next.shelfViews[entry.identityKey()] = PictureLibraryShelfViewModel{info->inBookshelf, false, false, {}};
      for (const BookSubCategory& album : info->albums) {
        const QString albumKey = QStringLiteral("picture_book_album:") + album.id;
        if (album.inBookshelf && next.shelfViews.count(albumKey) == 0)
          next.shelfViews[albumKey] = PictureLibraryShelfViewModel{album.inBookshelf, false, false, {}};
      }
    }
    if (entry.isGroup()) {
      const auto chosen = next.selectedAlbums.find(entry.identityKey());
      if (chosen != next.selectedAlbums.end() && chosen->second &&
          std::none_of(info->albums.begin(), info->albums.end(),
                       [&](const BookSubCategory& a) { return a.id == *chosen->second; }))
        chosen->second.reset();
    }
    next.resources[key] = PictureLibraryResourceViewModel{
        PictureLibraryLoadStatus::ready, info->name, info->description, info->albums, {}};
    emitViewModel(std::move(next), emitter);
  }
  if (emitter.isDone()) co_return;  // the controller may be gone
  if (!valid(generation)) co_return;
  const auto selected = state().selectedResource();
  if (!selected || selected->identityKey() != entry.identityKey()) co_return;
  co_await loadBooksAndShelf(generation, emitter);
}

QCoro::Task<> PictureLibraryBloc::loadBooksAndShelf(int generation, PictureEmitter& emitter) {
  auto books = loadBooks(generation, false, false, emitter);
  auto shelf = checkCurrentShelf(generation, emitter);
  co_await std::move(books);
  co_await std::move(shelf);
}

QCoro::Task<> PictureLibraryBloc::loadBooks(int generation, bool more, bool retry, PictureEmitter& emitter) {
  const PictureLibraryState start = state();
  const auto selected = start.selectedResource();
  const auto viewKey = start.currentViewKey();
  if (!selected || !viewKey || start.resourceState().status != PictureLibraryLoadStatus::ready) co_return;
  const PictureLibraryBooksViewModel current = start.currentBooks();
  if (current.status == PictureLibraryLoadStatus::loading || current.isLoadingMore) co_return;
  if (more && !(current.hasMore && current.status == PictureLibraryLoadStatus::ready)) co_return;
  if (!more && !(retry || current.status != PictureLibraryLoadStatus::ready)) co_return;
  const qint64 page = more ? current.pageNo + 1 : 1;

  PictureLibraryViewModel marking = start.viewModel;
  PictureLibraryBooksViewModel marked = current;
  marked.status = more ? current.status : PictureLibraryLoadStatus::loading;
  marked.isLoadingMore = more;
  marked.loadMoreFailed = false;
  marked.error.reset();
  marking.bookViews[*viewKey] = marked;
  emitViewModel(std::move(marking), emitter);

  std::optional<QString> albumId;
  std::optional<QString> groupId;
  const auto chosen = start.selectedAlbumId();
  if (selected->isGroup() && !chosen)
    groupId = QString::number(selected->resourceId);
  else
    albumId = chosen.value_or(QString::number(selected->resourceId));
  const GetAlbumBooksUseCase getBooks = getAlbumBooks_;
  const QString albumType = QStringLiteral("picture_book_album");
  std::optional<AlbumBooksResult> answer;
  try {
    AlbumBooksResult result = co_await getBooks.call(albumId, albumType, groupId, static_cast<int>(page));
    answer = std::move(result);
  } catch (...) {
  }
  if (emitter.isDone()) co_return;  // the controller may be gone
  if (!valid(generation)) co_return;
  PictureLibraryViewModel next = viewModel();
  if (answer) {
    std::vector<Book> all = more ? current.books : std::vector<Book>{};
    all.insert(all.end(), answer->books.begin(), answer->books.end());
    std::vector<Book> books = BookshelfCatalogBloc::unique(all);
    next.bookViews[*viewKey] = PictureLibraryBooksViewModel{PictureLibraryLoadStatus::ready,
                                                            std::move(books),
                                                            answer->pageNo,
                                                            answer->total,
                                                            answer->hasMore && !answer->books.empty(),
                                                            false,
                                                            false,
                                                            std::nullopt};
  } else {
    next.bookViews[*viewKey] =
        PictureLibraryBooksViewModel{more ? PictureLibraryLoadStatus::ready : PictureLibraryLoadStatus::error,
                                     current.books,
                                     current.pageNo,
                                     current.total,
                                     current.hasMore,
                                     false,
                                     more,
                                     kLibraryBooksFailed};
  }
  emitViewModel(std::move(next), emitter);
}

QCoro::Task<> PictureLibraryBloc::checkCurrentShelf(int generation, PictureEmitter& emitter) {
  const auto target = state().shelfTarget();
  const auto key = state().shelfTargetKey();
  if (!target || !key || !viewModel().isSignedIn) co_return;
  co_await checkShelf(*target, *key, generation, emitter);
}

QCoro::Task<> PictureLibraryBloc::checkShelf(PictureLibraryShelfTarget target, QString key, int generation,
                                             PictureEmitter& emitter) {
  const int shelfRefresh = shelfRefreshGeneration_;
  const PictureLibraryShelfViewModel current = libraryEntryOr(viewModel().shelfViews, key);
  if (current.inBookshelf || current.isLoading || current.isSaving) co_return;
  PictureLibraryViewModel loading = viewModel();
  loading.shelfViews[key] = PictureLibraryShelfViewModel{std::nullopt, true, current.isSaving, std::nullopt};
  emitViewModel(std::move(loading), emitter);

  const PictureLibraryBookshelfUseCases bookshelf = bookshelf_;
  std::optional<bool> answer;
  try {
    const bool inShelf = co_await bookshelf.check(target.first, target.second);
    answer = inShelf;
  } catch (...) {
  }
  if (emitter.isDone()) co_return;
  if (!valid(generation) || shelfRefresh != shelfRefreshGeneration_) co_return;
  PictureLibraryViewModel next = viewModel();
  next.shelfViews[key] =
      answer ? PictureLibraryShelfViewModel{answer, false, false, std::nullopt}
             : PictureLibraryShelfViewModel{std::nullopt, false, current.isSaving, kLibraryShelfCheckFailed};
  emitViewModel(std::move(next), emitter);
}

// --- view -----------------------------------------------------------------

void PictureLibraryBloc::selectAlbum(const QString& albumId) {
  if (albumId.isEmpty() || albumId == QLatin1String(kAllAlbumsPill))
    add(PictureLibrarySelectAlbumEvent{std::nullopt});
  else
    add(PictureLibrarySelectAlbumEvent{albumId});
}

QString PictureLibraryBloc::toolsLabelFor(const PictureLibraryState& s) {
  const auto selected = s.selectedResource();
  if (!selected) return QString();
  const PictureLibraryResourceViewModel resource = s.resourceState();
  QString label;
  if (!selected->isGroup()) {
    label = resource.title;
  } else {
    label = QStringLiteral("全部");
    if (const auto chosen = s.selectedAlbumId()) {
      for (const BookSubCategory& album : resource.albums)
        if (album.id == *chosen) label = album.name;
    }
  }
  const PictureLibraryBooksViewModel books = s.currentBooks();
  if (books.status == PictureLibraryLoadStatus::ready)
    label += QStringLiteral(" · ") + QString::number(books.total) + QStringLiteral("本");
  return label;
}

std::pair<QString, bool> PictureLibraryBloc::shelfButtonFor(const PictureLibraryShelfViewModel& shelf) {
  if (shelf.isSaving) return {QStringLiteral("处理中"), false};
  if (shelf.isLoading) return {QStringLiteral("加载中"), false};
  if (shelf.error) return {QStringLiteral("重试"), true};
  if (shelf.inBookshelf.value_or(false)) return {QStringLiteral("已在书架"), true};
  return {QStringLiteral("加入书架"), true};
}

QVariantList PictureLibraryBloc::catalog() const {
  QVariantList out;
  for (const PictureLibraryItemEntity& item : viewModel().catalog) {
    out.append(QVariantMap{{QStringLiteral("key"), item.identityKey()},
                           {QStringLiteral("resourceType"), item.resourceType},
                           {QStringLiteral("resourceId"), item.resourceId},
                           {QStringLiteral("title"), item.title}});
  }
  return out;
}

bool PictureLibraryBloc::selectedIsGroup() const {
  const auto selected = state().selectedResource();
  return selected && selected->isGroup();
}

QVariantList PictureLibraryBloc::albums() const {
  QVariantList out;
  for (const BookSubCategory& album : state().resourceState().albums)
    out.append(QVariantMap{{QStringLiteral("id"), album.id}, {QStringLiteral("name"), album.name}});
  return out;
}

QString PictureLibraryBloc::selectedAlbumPill() const {
  return state().selectedAlbumId().value_or(QString::fromLatin1(kAllAlbumsPill));
}

void PictureLibraryBloc::onStateChanged(const PictureLibraryState& previous, const PictureLibraryState& next) {
  books_->setBooks(next.currentBooks().books);
  Q_EMIT viewChanged();
  if (next.viewModel.messageVersion != previous.viewModel.messageVersion && next.viewModel.message)
    Q_EMIT messageRaised(*next.viewModel.message);
}

}  // namespace lk
