#pragma once
// A top category with its sub categories and one page of its resources.
#include <vector>

#include "features/bookshelf/domain/entities/book.h"
#include "features/bookshelf/domain/entities/book_sub_category.h"

namespace lk {

struct CategoryDetailResult {
  // The answer's category code: callers send it as the resource type of later
  // page requests, and searches inside the category are scoped to it.
  QString resourceType;
  QString categoryName;
  QString categoryCode;  // the same category code
  std::vector<BookSubCategory> subCategories;
  std::vector<Book> books;
  qint64 pageNo = 0;
  qint64 total = 0;
  bool hasMore = false;

  bool operator==(const CategoryDetailResult&) const = default;
};

}  // namespace lk
