#include "features/search/data/models/paginated_search_result_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"

namespace lk {

PaginatedSearchResultDto PaginatedSearchResultDto::fromJson(const JsonReader& json) {
  json.asObject();
  PaginatedSearchResultDto out;
  out.total = json.optIntTruncated("total").value_or(0);
  out.pageNo = json.optIntTruncated("pageNo").value_or(1);
  out.pageSize = json.optIntTruncated("pageSize").value_or(20);
  out.hasMore = json.optBool("hasMore").value_or(false);
  if (const auto items = json.optArray("items")) {
    out.items.reserve(items->size());
    for (std::size_t i = 0; i < items->size(); ++i) out.items.push_back(SearchItemDto::fromJson(items->at(i)));
  }
  return out;
}

Json PaginatedSearchResultDto::toJson() const {
  using record_support::json;
  return {{"total", json(total)},
          {"pageNo", json(pageNo)},
          {"pageSize", json(pageSize)},
          {"hasMore", json(hasMore)},
          {"items", json(items)}};
}

PaginatedSearchResult PaginatedSearchResultDto::toEntity() const {
  PaginatedSearchResult out{total, pageNo, pageSize, hasMore, {}};
  out.items.reserve(items.size());
  for (const SearchItemDto& item : items) out.items.push_back(item.toEntity());
  return out;
}

}  // namespace lk
