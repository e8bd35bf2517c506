#include "features/search/presentation/bloc/search_state.h"

namespace lk {

std::optional<ResourceType> SearchResultLoadedState::currentResourceType() const {
  if (currentTabIndex < 0 || currentTabIndex >= static_cast<int>(resourceTypes.size())) return std::nullopt;
  return resourceTypes[static_cast<size_t>(currentTabIndex)];
}

const PaginatedSearchResult* SearchResultLoadedState::currentResult() const {
  const auto type = currentResourceType();
  if (!type) return nullptr;
  const auto it = itemsMap.find(type->type);
  return it == itemsMap.end() ? nullptr : &it->second;
}

std::vector<Book> SearchResultLoadedState::currentItems() const {
  const PaginatedSearchResult* result = currentResult();
  return result ? result->items : std::vector<Book>{};
}

bool SearchResultLoadedState::currentHasMore() const {
  const PaginatedSearchResult* result = currentResult();
  return result != nullptr && result->hasMore;
}

qint64 SearchResultLoadedState::currentPageNo() const {
  const PaginatedSearchResult* result = currentResult();
  return result ? result->pageNo : 1;
}

bool SearchResultLoadedState::isLoadingMore() const {
  const auto type = currentResourceType();
  return type && loadingResourceTypes.contains(type->type);
}

std::optional<QString> SearchResultLoadedState::currentLoadMoreError() const {
  const auto type = currentResourceType();
  if (!type) return std::nullopt;
  const auto it = loadMoreErrors.find(type->type);
  return it == loadMoreErrors.end() ? std::nullopt : std::optional<QString>(it->second);
}

}  // namespace lk
