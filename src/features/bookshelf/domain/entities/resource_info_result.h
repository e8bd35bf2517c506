#pragma once
// An album or a group with its sub albums.
#include <optional>
#include <vector>

#include "features/bookshelf/domain/entities/book_sub_category.h"

namespace lk {

struct ResourceInfoResult {
  QString name;
  std::optional<QString> description;
  std::optional<QString> author;
  std::vector<BookSubCategory> albums;  // the sub albums, in the service's order
  // Whether the album is on the user's shelf; absent when the service gives no
  // shelf status (the album page then hides its shelf button).
  std::optional<bool> inBookshelf;

  bool operator==(const ResourceInfoResult&) const = default;
};

}  // namespace lk
