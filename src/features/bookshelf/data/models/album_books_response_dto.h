#pragma once
// Answer of "/v2/resource/getAlbumBooks": one page of an album's books.
// Strict about its paging keys, unlike the category answer's book list.
#include <QString>
#include <optional>
#include <vector>

#include "platform/json/json_reader.h"
#include "features/bookshelf/data/models/album_book_item_dto.h"

namespace lk {

struct AlbumBooksResponseDto {
  qint64 pageNo = 0;
  qint64 pageSize = 0;
  qint64 total = 0;
  bool hasMore = false;
  std::vector<AlbumBookItemDto> items;

  // Fails with JsonReadError on a missing or null required key or a value of another kind.
  static AlbumBooksResponseDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;

  bool operator==(const AlbumBooksResponseDto&) const = default;
};

size_t qHash(const AlbumBooksResponseDto& value, size_t seed = 0);

}  // namespace lk
