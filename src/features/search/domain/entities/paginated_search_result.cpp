#include "features/search/domain/entities/paginated_search_result.h"

#include "features/bookshelf/domain/entities/record_support.h"

namespace lk {

nlohmann::ordered_json PaginatedSearchResult::toJson() const {
  using record_support::json;
  return {{"total", json(total)},
          {"pageNo", json(pageNo)},
          {"pageSize", json(pageSize)},
          {"hasMore", json(hasMore)},
          {"items", json(items)}};
}

}  // namespace lk
