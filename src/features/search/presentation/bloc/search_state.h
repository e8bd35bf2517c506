#pragma once
// The states of SearchBloc: the entry page's history and hot keywords, and a
// result page's loading, empty, error and loaded forms.
#include "features/bookshelf/domain/entities/resource_type.h"
#include "features/search/domain/entities/paginated_search_result.h"
#include "features/search/presentation/search_params.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace lk {

struct SearchInitialState {
  bool operator==(const SearchInitialState&) const = default;
};

struct SearchPageLoadedState {
  QStringList historyKeywords;  // newest first
  QStringList hotKeywords;
  std::optional<SearchParams> searchParams;
  std::optional<QString> displayHint;

  bool operator==(const SearchPageLoadedState&) const = default;
};

struct SearchResultLoadingState {
  QString keyword;
  bool operator==(const SearchResultLoadingState&) const = default;
};

struct SearchResultEmptyState {
  QString keyword;
  bool operator==(const SearchResultEmptyState&) const = default;
};

struct SearchErrorState {
  QString message;
  std::optional<int> code;
  bool operator==(const SearchErrorState&) const = default;
};

struct SearchResultLoadedState {
  QString keyword;  // trimmed
  std::optional<SearchParams> searchParams;
  std::vector<ResourceType> resourceTypes;  // one tab each, in order
  std::map<QString, PaginatedSearchResult> itemsMap;
  int currentTabIndex = 0;
  std::set<QString> loadingResourceTypes;
  std::map<QString, QString> loadMoreErrors;

  bool operator==(const SearchResultLoadedState&) const = default;

  std::optional<ResourceType> currentResourceType() const;
  const PaginatedSearchResult* currentResult() const;
  std::vector<Book> currentItems() const;
  bool currentHasMore() const;
  qint64 currentPageNo() const;
  bool isLoadingMore() const;
  std::optional<QString> currentLoadMoreError() const;
};

using SearchState = std::variant<SearchInitialState, SearchPageLoadedState, SearchResultLoadingState,
                                 SearchResultEmptyState, SearchErrorState, SearchResultLoadedState>;

}  // namespace lk
