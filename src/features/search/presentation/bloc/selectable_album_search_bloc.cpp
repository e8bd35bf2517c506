#include "features/search/presentation/bloc/selectable_album_search_bloc.h"

#include "features/search/data/repositories/selectable_album_search_repository_impl.h"

namespace lk {

SelectableAlbumSearchBloc::SelectableAlbumSearchBloc(std::shared_ptr<SelectableAlbumSearchRepository> repository,
                                                     QObject* parent)
    : QObject(parent), Bloc(SelectableAlbumSearchState{}), repository_(std::move(repository)) {
  on<SelectableAlbumSearchSubmittedEvent>(&SelectableAlbumSearchBloc::onSearch);
  on<SelectableAlbumSearchTypeSelectedEvent>(&SelectableAlbumSearchBloc::onSelectType);
  on<SelectableAlbumSearchLoadMoreEvent>(&SelectableAlbumSearchBloc::onLoadMore);
}

SelectableAlbumSearchBloc::~SelectableAlbumSearchBloc() { close(); }

int SelectableAlbumSearchBloc::nextPageSize(qint64 reported) {
  return reported >= 1 && reported <= 100 ? static_cast<int>(reported) : kPageSize;
}

QCoro::Task<> SelectableAlbumSearchBloc::onSearch(const SelectableAlbumSearchSubmittedEvent& event,
                                                  AlbumEmitter& emitter) {
  const QString keyword = event.keyword.trimmed();
  if (keyword.isEmpty()) co_return;
  const int request = ++requestCounter_;
  SelectableAlbumSearchState searching;
  searching.keyword = keyword;
  searching.hasSearched = true;
  searching.isSearching = true;
  emitter(searching);
  const std::shared_ptr<SelectableAlbumSearchRepository> repository = repository_;
  std::exception_ptr failure;
  try {
    const GlobalSearchResult result = co_await repository->searchInitial(keyword, kPageSize);
    if (emitter.isDone() || request != requestCounter_) co_return;
    SelectableAlbumSearchState next;
    next.keyword = keyword;
    next.hasSearched = true;
    next.resourceTypes = result.resourceTypes;
    next.itemsMap = result.itemsMap;
    if (!result.resourceTypes.empty()) next.selectedResourceType = result.resourceTypes.front().type;
    emitter(next);
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone() || request != requestCounter_) co_return;
  SelectableAlbumSearchState failed;
  failed.keyword = keyword;
  failed.hasSearched = true;
  failed.errorMessage = selectableAlbumSearchErrorMessage(failure);
  failed.errorCode = selectableAlbumSearchErrorCode(failure);
  emitter(failed);
}

QCoro::Task<> SelectableAlbumSearchBloc::onSelectType(const SelectableAlbumSearchTypeSelectedEvent& event,
                                                      AlbumEmitter& emitter) {
  if (!state().itemsMap.contains(event.resourceType) || state().selectedResourceType == event.resourceType) co_return;
  SelectableAlbumSearchState next = state();
  next.selectedResourceType = event.resourceType;
  emitter(next);
}

QCoro::Task<> SelectableAlbumSearchBloc::onLoadMore(const SelectableAlbumSearchLoadMoreEvent&, AlbumEmitter& emitter) {
  const PaginatedSearchResult* current = state().currentResult();
  if (current == nullptr || !current->hasMore || state().isLoadingMore()) co_return;
  const QString type = *state().selectedResourceType;
  const int request = requestCounter_;
  const qint64 pageNo = current->pageNo;
  const int pageSize = nextPageSize(current->pageSize);
  const QString keyword = state().keyword;
  {
    SelectableAlbumSearchState next = state();
    next.loadingMoreTypes.insert(type);
    next.paginationErrors.erase(type);
    emitter(next);
  }
  const std::shared_ptr<SelectableAlbumSearchRepository> repository = repository_;
  std::exception_ptr failure;
  try {
    const PaginatedSearchResult page =
        co_await repository->searchPage(keyword, static_cast<int>(pageNo + 1), pageSize, type);
    if (emitter.isDone() || request != requestCounter_) co_return;
    const SelectableAlbumSearchState& latest = state();
    const auto held = latest.itemsMap.find(type);
    if (latest.keyword != keyword || held == latest.itemsMap.end() || held->second.pageNo != pageNo) co_return;
    SelectableAlbumSearchState next = latest;
    PaginatedSearchResult merged = page;
    merged.items = held->second.items;
    merged.items.insert(merged.items.end(), page.items.begin(), page.items.end());
    next.itemsMap[type] = std::move(merged);
    next.loadingMoreTypes.erase(type);
    emitter(next);
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone() || request != requestCounter_) co_return;
  SelectableAlbumSearchState next = state();
  next.loadingMoreTypes.erase(type);
  next.paginationErrors[type] = selectableAlbumSearchErrorMessage(failure);
  emitter(next);
}

void SelectableAlbumSearchBloc::onStateChanged(const SelectableAlbumSearchState&, const SelectableAlbumSearchState& next) {
  for (auto& [type, model] : models_) {
    const auto it = next.itemsMap.find(type);
    model->setBooks(it == next.itemsMap.end() ? std::vector<Book>{} : it->second.items);
  }
  Q_EMIT viewChanged();
}

BookListModel* SelectableAlbumSearchBloc::itemsModel(const QString& type) {
  auto it = models_.find(type);
  if (it == models_.end()) {
    it = models_.emplace(type, new BookListModel(this)).first;
    const auto page = state().itemsMap.find(type);
    if (page != state().itemsMap.end()) it->second->setBooks(page->second.items);
  }
  return it->second;
}

QVariantList SelectableAlbumSearchBloc::resourceTypes() const {
  QVariantList out;
  for (const ResourceType& type : state().resourceTypes)
    out.append(QVariantMap{{QStringLiteral("type"), type.type}, {QStringLiteral("name"), type.name}});
  return out;
}

}  // namespace lk
