#pragma once
// Answer of "/v2/my-bookshelf/list": one page of the shelf.
#include <QString>
#include <optional>
#include <vector>

#include "platform/json/json_reader.h"
#include "features/my_bookshelf/data/models/my_bookshelf_item_dto.h"

namespace lk {

struct MyBookshelfListDto {
  qint64 pageNo = 1;
  qint64 pageSize = 20;
  qint64 total = 0;
  bool hasMore = false;
  std::vector<MyBookshelfItemDto> content;

  // Fails with JsonReadError on a missing or null required key or a value of another kind.
  static MyBookshelfListDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;

  bool operator==(const MyBookshelfListDto&) const = default;
};

size_t qHash(const MyBookshelfListDto& value, size_t seed = 0);

}  // namespace lk
