#include "features/search/presentation/pages/search_result_page_state.h"

#include "core/utils/resource_navigator.h"
#include "features/search/presentation/pages/search_page_state.h"
#include "features/search/presentation/search_layout.h"

#include <QDebug>

#include <algorithm>
#include <stdexcept>

namespace lk {

SearchResultPageState::SearchResultPageState(QObject* parent) : QObject(parent) {}

void SearchResultPageState::setKeyword(const QString& keyword) {
  if (keyword_ == keyword) return;
  keyword_ = keyword;
  Q_EMIT keywordChanged();
}

void SearchResultPageState::setSearchParams(const QVariant& params) {
  if (searchParams_ == params) return;
  searchParams_ = params;
  Q_EMIT searchParamsChanged();
}

void SearchResultPageState::start() {
  if (bloc_) return;
  try {
    bloc_ = new SearchBloc({}, this);
  } catch (const std::logic_error&) {
    qDebug("search results: no API client, the page stays empty");
    return;
  }
  connect(bloc_, &SearchBloc::viewChanged, this, &SearchResultPageState::changed);
  retry();
  Q_EMIT blocChanged();
}

void SearchResultPageState::retry() {
  if (bloc_) bloc_->add(SearchResourcesEvent{keyword_, SearchPageState::paramsOf(searchParams_)});
}

QString SearchResultPageState::footerKind() const {
  if (!bloc_) return QStringLiteral("none");
  return SearchLayout::footerKind(bloc_->isLoadingMore(), bloc_->hasLoadMoreError(), bloc_->currentHasMore(),
                                  bloc_->currentItemCount() > 0);
}

QString SearchResultPageState::resultScope() const {
  if (!bloc_ || !bloc_->loaded()) return QString();
  return bloc_->keyword() + QLatin1Char('\x1f') + bloc_->currentType();
}

std::optional<SearchResultPageState::RequestedPage> SearchResultPageState::nextPageRequest() const {
  const SearchResultLoadedState* loaded = bloc_ ? bloc_->loaded() : nullptr;
  if (!loaded || !loaded->currentHasMore() || loaded->isLoadingMore()) return std::nullopt;
  const auto type = loaded->currentResourceType();
  return RequestedPage{loaded->keyword, loaded->searchParams, type ? type->type : QString(), loaded->currentPageNo()};
}

void SearchResultPageState::resultScrolled(double maxExtent, double offset, double delta) {
  if (!SearchLayout::nearEnd(maxExtent, offset, delta)) return;
  if (!bloc_ || bloc_->hasLoadMoreError()) return;
  const auto request = nextPageRequest();
  if (!request || std::find(requested_.begin(), requested_.end(), *request) != requested_.end()) return;
  loadMore();
}

void SearchResultPageState::loadMore() {
  const auto request = nextPageRequest();
  if (!request) return;
  if (std::find(requested_.begin(), requested_.end(), *request) == requested_.end()) requested_.push_back(*request);
  bloc_->loadMoreSearchResults();
}

void SearchResultPageState::selectCategory(const QString& type) {
  const SearchResultLoadedState* loaded = bloc_ ? bloc_->loaded() : nullptr;
  if (!loaded || type == bloc_->currentType()) return;
  for (size_t i = 0; i < loaded->resourceTypes.size(); ++i) {
    if (loaded->resourceTypes[i].type != type) continue;
    bloc_->changeSearchTab(static_cast<int>(i));
    Q_EMIT categoryChosen();
    return;
  }
}

void SearchResultPageState::openCard(QQuickItem* view, const QString& type, int row) {
  const SearchResultLoadedState* loaded = bloc_ ? bloc_->loaded() : nullptr;
  if (!loaded) return;
  const auto it = loaded->itemsMap.find(type);
  if (it == loaded->itemsMap.end() || row < 0 || row >= static_cast<int>(it->second.items.size())) return;
  const Book book = it->second.items[static_cast<size_t>(row)];
  // No source page: a search result records no resource click.
  ResourceNavigator::navigateToResource(view, book.author, book.id, book.resourceType, book.title);
}

}  // namespace lk
