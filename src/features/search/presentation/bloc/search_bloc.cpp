#include "features/search/presentation/bloc/search_bloc.h"

#include "core/network/dio_client.h"
#include "features/bookshelf/presentation/book_view_data.h"
#include "features/search/data/repositories/search_repository_impl.h"
#include "features/search/domain/entities/search_exception.h"
#include "features/search/presentation/search_layout.h"
#include "platform/storage/key_value_store.h"

namespace lk {

namespace {

// The scope of a request as the service takes it.
struct SearchRequestScope {
  std::optional<QString> scope;
  std::optional<QString> scopeCode;
  std::optional<QString> subScopeCode;
};

SearchRequestScope searchRequestScope(const std::optional<SearchParams>& params) {
  if (!params) return {};
  return {params->scopeText(), params->scopeCode, params->subCategoryCode};
}

QString searchFailureMessage(const std::exception_ptr& error, std::optional<int>* code, const QString& fallback) {
  try {
    std::rethrow_exception(error);
  } catch (const SearchException& e) {
    if (code) *code = e.code();
    return e.message();
  } catch (...) {
  }
  return fallback;
}

}  // namespace

SearchBloc::SearchBloc(std::shared_ptr<SearchRepository> repository, QObject* parent)
    : QObject(parent), Bloc(SearchInitialState{}), repository_(std::move(repository)) {
  if (!repository_) repository_ = std::make_shared<SearchRepositoryImpl>(SearchApi(DioClient::dio()));
  on<LoadSearchPageDataEvent>(&SearchBloc::onLoadPageData);
  on<SearchResourcesEvent>(&SearchBloc::onSearch);
  on<AddSearchHistoryEvent>(&SearchBloc::onAddHistory);
  on<ClearSearchHistoryEvent>(&SearchBloc::onClearHistory);
  on<ChangeSearchTabEvent>(&SearchBloc::onChangeTab);
  on<LoadMoreSearchResultsEvent>(&SearchBloc::onLoadMore);
}

SearchBloc::~SearchBloc() { close(); }

QString SearchBloc::resourceTypeName(const QString& type) {
  static const std::map<QString, QString> names = {
      {QStringLiteral("picture_book_group"), QStringLiteral("合辑")},
      {QStringLiteral("picture_book_album"), QStringLiteral("专辑")},
      {QStringLiteral("picture_book"), QStringLiteral("绘本")},
      {QStringLiteral("video_album"), QStringLiteral("视频")},
      {QStringLiteral("song_album"), QStringLiteral("儿歌")},
      {QStringLiteral("download_resource_album"), QStringLiteral("资料")},
  };
  const auto it = names.find(type);
  return it == names.end() ? QStringLiteral("资源") : it->second;
}

// --- history ---

QStringList SearchBloc::readHistory() {
  return KeyValueStore::shared().getStringList(QString::fromLatin1(kHistoryKey)).value_or(QStringList());
}

QStringList SearchBloc::withKeywordInFront(QStringList list, const QString& keyword) {
  list.removeAll(keyword);
  list.prepend(keyword);
  while (list.size() > kHistoryLimit) list.removeLast();
  return list;
}

void SearchBloc::saveHistory(const QString& keyword) {
  KeyValueStore& store = KeyValueStore::shared();
  store.setStringList(QString::fromLatin1(kHistoryKey), withKeywordInFront(readHistory(), keyword));
}

// --- handlers ---

QCoro::Task<> SearchBloc::onLoadPageData(const LoadSearchPageDataEvent& event, Emitter<SearchState>& emitter) {
  const int request = ++requestCounter_;
  const QStringList history = readHistory();
  if (emitter.isDone() || !isCurrentRequest(request, emitter)) co_return;
  std::optional<QString> hint;
  if (event.searchParams) hint = event.searchParams->displayHint();
  emitter(SearchPageLoadedState{history, {}, event.searchParams, hint});
  const std::shared_ptr<SearchRepository> repository = repository_;
  QStringList hot;
  try {
    hot = co_await repository->getHotKeywords();
  } catch (...) {
    co_return;
  }
  if (emitter.isDone() || !isCurrentRequest(request, emitter) || hot.isEmpty()) co_return;
  const auto* page = std::get_if<SearchPageLoadedState>(&state());
  if (page == nullptr) co_return;
  SearchPageLoadedState next = *page;
  next.hotKeywords = hot;
  emitter(next);
}

QCoro::Task<> SearchBloc::onSearch(const SearchResourcesEvent& event, Emitter<SearchState>& emitter) {
  const QString keyword = event.keyword.trimmed();
  if (keyword.isEmpty()) co_return;
  const int request = ++requestCounter_;
  emitter(SearchResultLoadingState{keyword});
  saveHistory(keyword);
  if (emitter.isDone() || !isCurrentRequest(request, emitter)) co_return;
  const std::optional<SearchParams> params = event.searchParams;
  const SearchRequestScope scope = searchRequestScope(params);
  const std::shared_ptr<SearchRepository> repository = repository_;
  const bool album = params && params->sourceType == SearchSourceType::album;
  if (album && !params->resourceType) {
    emitter(SearchErrorState{QStringLiteral("专辑搜索必须指定资源类型"), 201});
    co_return;
  }
  std::exception_ptr failure;
  try {
    if (!album) {
      const GlobalSearchResult result =
          co_await repository->searchGlobal(keyword, scope.scope, scope.scopeCode, scope.subScopeCode);
      if (emitter.isDone() || !isCurrentRequest(request, emitter)) co_return;
      if (result.isEmpty()) {
        emitter(SearchResultEmptyState{keyword});
        co_return;
      }
      emitter(SearchResultLoadedState{keyword, params, result.resourceTypes, result.itemsMap, 0, {}, {}});
      co_return;
    }
    const QString type = *params->resourceType;
    const std::optional<QString> typeArgument = type;
    const PaginatedSearchResult page = co_await repository->searchPaginated(
        keyword, 1, kPageSize, typeArgument, scope.scope, scope.scopeCode, scope.subScopeCode);
    if (emitter.isDone() || !isCurrentRequest(request, emitter)) co_return;
    if (page.items.empty()) {
      emitter(SearchResultEmptyState{keyword});
      co_return;
    }
    SearchResultLoadedState loaded;
    loaded.keyword = keyword;
    loaded.searchParams = params;
    loaded.resourceTypes = {ResourceType{type, resourceTypeName(type)}};
    loaded.itemsMap[type] = page;
    emitter(loaded);
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone() || !isCurrentRequest(request, emitter)) co_return;
  std::optional<int> code;
  const QString message = searchFailureMessage(failure, &code, QStringLiteral("搜索失败，请稍后重试"));
  emitter(SearchErrorState{message, code});
}

QCoro::Task<> SearchBloc::onAddHistory(const AddSearchHistoryEvent& event, Emitter<SearchState>& emitter) {
  saveHistory(event.keyword);
  if (const auto* page = std::get_if<SearchPageLoadedState>(&state())) {
    SearchPageLoadedState next = *page;
    next.historyKeywords = withKeywordInFront(next.historyKeywords, event.keyword);
    emitter(next);
  }
  co_return;
}

QCoro::Task<> SearchBloc::onClearHistory(const ClearSearchHistoryEvent&, Emitter<SearchState>& emitter) {
  if (!KeyValueStore::shared().remove(QString::fromLatin1(kHistoryKey))) co_return;
  if (const auto* page = std::get_if<SearchPageLoadedState>(&state())) {
    SearchPageLoadedState next = *page;
    next.historyKeywords.clear();
    emitter(next);
  }
  co_return;
}

QCoro::Task<> SearchBloc::onChangeTab(const ChangeSearchTabEvent& event, Emitter<SearchState>& emitter) {
  const auto* loaded = std::get_if<SearchResultLoadedState>(&state());
  if (loaded == nullptr || event.tabIndex < 0 || event.tabIndex >= static_cast<int>(loaded->resourceTypes.size()))
    co_return;
  SearchResultLoadedState next = *loaded;
  next.currentTabIndex = event.tabIndex;
  emitter(next);
  co_return;
}

QCoro::Task<> SearchBloc::onLoadMore(const LoadMoreSearchResultsEvent&, Emitter<SearchState>& emitter) {
  const auto* loaded = std::get_if<SearchResultLoadedState>(&state());
  if (loaded == nullptr || loaded->isLoadingMore() || !loaded->currentHasMore()) co_return;
  const auto current = loaded->currentResourceType();
  if (!current) co_return;
  const QString type = current->type;
  const qint64 pageNo = loaded->currentPageNo();
  const int request = requestCounter_;
  const QString keyword = loaded->keyword;
  const SearchRequestScope scope = searchRequestScope(loaded->searchParams);
  {
    SearchResultLoadedState next = *loaded;
    next.loadingResourceTypes.insert(type);
    next.loadMoreErrors.erase(type);
    emitter(next);
  }
  const std::shared_ptr<SearchRepository> repository = repository_;
  const std::optional<QString> typeArgument = type;
  std::exception_ptr failure;
  try {
    const PaginatedSearchResult page = co_await repository->searchPaginated(
        keyword, static_cast<int>(pageNo + 1), kPageSize, typeArgument, scope.scope, scope.scopeCode,
        scope.subScopeCode);
    if (emitter.isDone() || !isCurrentRequest(request, emitter)) co_return;
    const auto* latest = std::get_if<SearchResultLoadedState>(&state());
    if (latest == nullptr) co_return;
    SearchResultLoadedState next = *latest;
    PaginatedSearchResult merged = page;
    const auto held = next.itemsMap.find(type);
    merged.items = held == next.itemsMap.end() ? std::vector<Book>{} : held->second.items;
    merged.items.insert(merged.items.end(), page.items.begin(), page.items.end());
    next.itemsMap[type] = std::move(merged);
    next.loadingResourceTypes.erase(type);
    next.loadMoreErrors.erase(type);
    emitter(next);
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone() || !isCurrentRequest(request, emitter)) co_return;
  const auto* latest = std::get_if<SearchResultLoadedState>(&state());
  if (latest == nullptr) co_return;
  SearchResultLoadedState next = *latest;
  next.loadingResourceTypes.erase(type);
  next.loadMoreErrors[type] = searchFailureMessage(failure, nullptr, QStringLiteral("加载失败，请重试"));
  emitter(next);
}

// --- view ---

void SearchBloc::onStateChanged(const SearchState& previous, const SearchState& next) {
  (void)previous;
  syncModels();
  QStringList types;
  if (const auto* result = std::get_if<SearchResultLoadedState>(&next)) {
    for (const ResourceType& type : result->resourceTypes) types.append(type.type);
  }
  const bool typesChanged = types != tabTypes_;
  tabTypes_ = types;
  Q_EMIT viewChanged();
  if (typesChanged) Q_EMIT tabTypesChanged();
}

void SearchBloc::syncModels() {
  const SearchResultLoadedState* result = loaded();
  for (auto& [type, model] : models_) {
    std::vector<Book> books;
    if (result) {
      const auto it = result->itemsMap.find(type);
      if (it != result->itemsMap.end()) books = it->second.items;
    }
    model->setBooks(std::move(books));
  }
}

BookListModel* SearchBloc::itemsModel(const QString& type) {
  auto it = models_.find(type);
  if (it == models_.end()) {
    it = models_.emplace(type, new BookListModel(this)).first;
    syncModels();
  }
  return it->second;
}

QString SearchBloc::stateKind() const {
  static const char* kinds[] = {"initial", "pageLoaded", "loading", "empty", "error", "loaded"};
  return QString::fromLatin1(kinds[state().index()]);
}

QStringList SearchBloc::historyKeywords() const {
  const auto* page = std::get_if<SearchPageLoadedState>(&state());
  return page ? page->historyKeywords : QStringList();
}

QStringList SearchBloc::hotKeywords() const {
  const auto* page = std::get_if<SearchPageLoadedState>(&state());
  return page ? page->hotKeywords : QStringList();
}

QString SearchBloc::displayHint() const {
  const auto* page = std::get_if<SearchPageLoadedState>(&state());
  return page && page->displayHint ? *page->displayHint : QString();
}

QString SearchBloc::keyword() const {
  return std::visit(
      [](const auto& s) -> QString {
        if constexpr (requires { s.keyword; }) return s.keyword;
        return QString();
      },
      state());
}

QString SearchBloc::errorMessage() const {
  const auto* error = std::get_if<SearchErrorState>(&state());
  return error ? error->message : QString();
}

QVariantList SearchBloc::tabs() const {
  QVariantList out;
  const SearchResultLoadedState* result = loaded();
  if (!result) return out;
  for (const ResourceType& type : result->resourceTypes) {
    const auto it = result->itemsMap.find(type.type);
    const PaginatedSearchResult* page = it == result->itemsMap.end() ? nullptr : &it->second;
    out.append(QVariantMap{{QStringLiteral("type"), type.type},
                           {QStringLiteral("name"), type.name},
                           {QStringLiteral("label"), SearchLayout::pillLabel(type.name, page)}});
  }
  return out;
}

int SearchBloc::currentTabIndex() const { return loaded() ? loaded()->currentTabIndex : 0; }

QString SearchBloc::currentType() const {
  const auto type = loaded() ? loaded()->currentResourceType() : std::nullopt;
  return type ? type->type : QString();
}

int SearchBloc::currentItemCount() const {
  const PaginatedSearchResult* page = loaded() ? loaded()->currentResult() : nullptr;
  return page ? static_cast<int>(page->items.size()) : 0;
}

bool SearchBloc::currentHasMore() const { return loaded() && loaded()->currentHasMore(); }
bool SearchBloc::isLoadingMore() const { return loaded() && loaded()->isLoadingMore(); }
bool SearchBloc::hasLoadMoreError() const { return loaded() && loaded()->currentLoadMoreError().has_value(); }
QString SearchBloc::currentLoadMoreError() const {
  return loaded() ? loaded()->currentLoadMoreError().value_or(QString()) : QString();
}

}  // namespace lk
