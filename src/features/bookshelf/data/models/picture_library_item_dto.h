#pragma once
// One entry of the picture library's catalogue.
#include <QString>
#include <optional>
#include <vector>

#include "platform/json/json_reader.h"
#include "features/bookshelf/domain/entities/picture_library_item_entity.h"

namespace lk {

struct PictureLibraryItemDto {
  qint64 resourceId = 0;
  QString resourceType;
  QString title;
  std::optional<QString> coverUrl;

  // Fails with JsonReadError on a missing or null required key or a value of another kind.
  static PictureLibraryItemDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  PictureLibraryItemEntity toEntity() const;

  bool operator==(const PictureLibraryItemDto&) const = default;
};

size_t qHash(const PictureLibraryItemDto& value, size_t seed = 0);

}  // namespace lk
