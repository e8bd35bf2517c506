#pragma once
// The events of SearchBloc.
#include "features/search/presentation/search_params.h"

#include <QString>

#include <optional>
#include <variant>

namespace lk {

struct LoadSearchPageDataEvent {
  std::optional<SearchParams> searchParams;
  bool operator==(const LoadSearchPageDataEvent&) const = default;
};

struct SearchResourcesEvent {
  QString keyword;
  std::optional<SearchParams> searchParams;
  bool operator==(const SearchResourcesEvent&) const = default;
};

struct AddSearchHistoryEvent {
  QString keyword;
  bool operator==(const AddSearchHistoryEvent&) const = default;
};

struct ClearSearchHistoryEvent {
  bool operator==(const ClearSearchHistoryEvent&) const = default;
};

struct ChangeSearchTabEvent {
  int tabIndex = 0;
  bool operator==(const ChangeSearchTabEvent&) const = default;
};

struct LoadMoreSearchResultsEvent {
  bool operator==(const LoadMoreSearchResultsEvent&) const = default;
};

using SearchEvent = std::variant<LoadSearchPageDataEvent, SearchResourcesEvent, AddSearchHistoryEvent,
                                 ClearSearchHistoryEvent, ChangeSearchTabEvent, LoadMoreSearchResultsEvent>;

}  // namespace lk
