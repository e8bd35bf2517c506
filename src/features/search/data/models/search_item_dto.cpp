#include "features/search/data/models/search_item_dto.h"

namespace lk {

SearchItemDto SearchItemDto::fromJson(const JsonReader& json) {
  SearchItemDto out{BookItemDto::fromJson(json)};
  out.children.clear();
  return out;
}

Book SearchItemDto::toEntity() const {
  Book book = BookItemDto::toEntity();
  book.children.clear();
  return book;
}

}  // namespace lk
