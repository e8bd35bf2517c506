#pragma once
// One page of hits of one resource type, as cards.
#include "features/bookshelf/domain/entities/book.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace lk {

struct PaginatedSearchResult {
  qint64 total = 0;
  qint64 pageNo = 1;
  qint64 pageSize = 20;
  bool hasMore = false;
  std::vector<Book> items;

  bool operator==(const PaginatedSearchResult&) const = default;

  nlohmann::ordered_json toJson() const;
};

}  // namespace lk
