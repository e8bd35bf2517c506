#pragma once
// One page of hits as the service answers it; every key has a default.
#include "features/search/data/models/search_item_dto.h"
#include "features/search/domain/entities/paginated_search_result.h"

#include <vector>

namespace lk {

struct PaginatedSearchResultDto {
  qint64 total = 0;
  qint64 pageNo = 1;
  qint64 pageSize = 20;
  bool hasMore = false;
  std::vector<SearchItemDto> items;

  static PaginatedSearchResultDto fromJson(const JsonReader& json);
  Json toJson() const;
  PaginatedSearchResult toEntity() const;

  bool operator==(const PaginatedSearchResultDto&) const = default;
};

}  // namespace lk
