#pragma once
// One book of an album page ("/v2/resource/getAlbumBooks").
#include <QString>
#include <optional>
#include <vector>

#include "platform/json/json_reader.h"
#include "features/bookshelf/domain/entities/book.h"
#include "features/bookshelf/data/models/jump_info_dto.h"

namespace lk {

struct AlbumBookItemDto {
  qint64 id = 0;
  QString resourceType;
  std::optional<QString> resourceTypeName;
  QString title;
  std::optional<QString> coverUrl;
  std::optional<QString> description;
  std::optional<QString> author;
  std::optional<QString> authorIcon;
  std::optional<qint64> sortNum;
  std::optional<qint64> readCount;
  QString jumpType = QStringLiteral("native");
  std::optional<JumpInfoDto> jumpInfo;

  // Fails with JsonReadError on a missing or null required key or a value of another kind.
  static AlbumBookItemDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  // sortNum is not carried over; an album book has no children.
  Book toEntity() const;

  bool operator==(const AlbumBookItemDto&) const = default;
};

size_t qHash(const AlbumBookItemDto& value, size_t seed = 0);

}  // namespace lk
