#pragma once
// The first page of every resource type a search found: the types in the
// service's order (one tab each) and their pages by type text.
#include "features/bookshelf/domain/entities/resource_type.h"
#include "features/search/domain/entities/paginated_search_result.h"

#include <QString>

#include <map>
#include <vector>

namespace lk {

struct GlobalSearchResult {
  std::vector<ResourceType> resourceTypes;
  std::map<QString, PaginatedSearchResult> itemsMap;

  // Only the type list counts: pages without a listed type are never shown.
  bool isEmpty() const { return resourceTypes.empty(); }

  bool operator==(const GlobalSearchResult&) const = default;
};

}  // namespace lk
