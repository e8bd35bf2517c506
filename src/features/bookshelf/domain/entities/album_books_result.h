#pragma once
// One page of an album's or a group's books.
#include <vector>

#include "features/bookshelf/domain/entities/book.h"

namespace lk {

struct AlbumBooksResult {
  std::vector<Book> books;
  qint64 pageNo = 0;
  qint64 total = 0;
  bool hasMore = false;

  bool operator==(const AlbumBooksResult&) const = default;
};

}  // namespace lk
