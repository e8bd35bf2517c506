#pragma once
// The page of resources of a category answer; every key falls back to the empty page.
#include <QString>
#include <optional>
#include <vector>

#include "platform/json/json_reader.h"
#include "features/bookshelf/data/models/book_item_dto.h"

namespace lk {

struct BookListDto {
  qint64 pageNo = 1;
  qint64 pageSize = 20;
  qint64 total = 0;
  bool hasMore = false;
  std::vector<BookItemDto> items;

  // Fails with JsonReadError on a missing or null required key or a value of another kind.
  static BookListDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;

  bool operator==(const BookListDto&) const = default;
};

size_t qHash(const BookListDto& value, size_t seed = 0);

}  // namespace lk
