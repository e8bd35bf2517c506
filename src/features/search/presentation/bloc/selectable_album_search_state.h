#pragma once
// The events and the one state of the selectable-album search.
#include "features/bookshelf/domain/entities/resource_type.h"
#include "features/search/domain/entities/paginated_search_result.h"

#include <QString>

#include <map>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace lk {

struct SelectableAlbumSearchSubmittedEvent {
  QString keyword;
  bool operator==(const SelectableAlbumSearchSubmittedEvent&) const = default;
  QString toString() const { return QStringLiteral("SelectableAlbumSearchEvent.search(keyword: %1)").arg(keyword); }
};

struct SelectableAlbumSearchTypeSelectedEvent {
  QString resourceType;
  bool operator==(const SelectableAlbumSearchTypeSelectedEvent&) const = default;
  QString toString() const {
    return QStringLiteral("SelectableAlbumSearchEvent.selectType(resourceType: %1)").arg(resourceType);
  }
};

struct SelectableAlbumSearchLoadMoreEvent {
  bool operator==(const SelectableAlbumSearchLoadMoreEvent&) const = default;
  QString toString() const { return QStringLiteral("SelectableAlbumSearchEvent.loadMore()"); }
};

using SelectableAlbumSearchEvent = std::variant<SelectableAlbumSearchSubmittedEvent,
                                                SelectableAlbumSearchTypeSelectedEvent,
                                                SelectableAlbumSearchLoadMoreEvent>;

struct SelectableAlbumSearchState {
  QString keyword;  // trimmed keyword of the last search
  bool hasSearched = false;
  bool isSearching = false;
  std::vector<ResourceType> resourceTypes;
  std::map<QString, PaginatedSearchResult> itemsMap;
  std::optional<QString> selectedResourceType;
  std::set<QString> loadingMoreTypes;
  std::map<QString, QString> paginationErrors;
  std::optional<QString> errorMessage;
  QString errorCode = QStringLiteral("unknown");

  bool operator==(const SelectableAlbumSearchState&) const = default;

  const PaginatedSearchResult* currentResult() const {
    if (!selectedResourceType) return nullptr;
    const auto it = itemsMap.find(*selectedResourceType);
    return it == itemsMap.end() ? nullptr : &it->second;
  }
  bool isLoadingMore() const { return selectedResourceType && loadingMoreTypes.contains(*selectedResourceType); }
  std::optional<QString> currentPaginationError() const {
    if (!selectedResourceType) return std::nullopt;
    const auto it = paginationErrors.find(*selectedResourceType);
    return it == paginationErrors.end() ? std::nullopt : std::optional<QString>(it->second);
  }
};

}  // namespace lk
