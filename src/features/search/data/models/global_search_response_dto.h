#pragma once
// The first page of every resource type: the types in the service's order and
// their pages keyed by type text.
#include "features/search/data/models/paginated_search_result_dto.h"
#include "features/search/domain/entities/global_search_result.h"

#include <utility>
#include <vector>

namespace lk {

struct ResourceTypeDto {
  QString type;
  QString name;

  static ResourceTypeDto fromJson(const JsonReader& json);
  Json toJson() const;
  ResourceType toEntity() const { return ResourceType{type, name}; }

  bool operator==(const ResourceTypeDto&) const = default;
};

struct GlobalSearchResponseDto {
  std::vector<ResourceTypeDto> resourceTypes;
  // In the answer's key order.
  std::vector<std::pair<QString, PaginatedSearchResultDto>> itemsMap;

  static GlobalSearchResponseDto fromJson(const JsonReader& json);
  Json toJson() const;
  GlobalSearchResult toEntity() const;

  bool operator==(const GlobalSearchResponseDto&) const = default;
};

}  // namespace lk
