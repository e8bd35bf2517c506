#pragma once
// Answer of "/v2/resource/getPictureBookCatalog".
#include <QString>
#include <optional>
#include <vector>

#include "platform/json/json_reader.h"
#include "features/bookshelf/data/models/picture_library_item_dto.h"

namespace lk {

struct PictureLibraryCatalogResponseDto {
  std::vector<PictureLibraryItemDto> items;
  qint64 total = 0;

  // Fails with JsonReadError on a missing or null required key or a value of another kind.
  static PictureLibraryCatalogResponseDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;

  bool operator==(const PictureLibraryCatalogResponseDto&) const = default;
};

size_t qHash(const PictureLibraryCatalogResponseDto& value, size_t seed = 0);

}  // namespace lk
