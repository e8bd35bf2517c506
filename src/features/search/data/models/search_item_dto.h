#pragma once
// One hit of a search answer. Numbers are read as any JSON number and cut to
// integers; `jumpInfo` has the catalogue's jump record form.
#include "features/bookshelf/data/models/jump_info_dto.h"
#include "features/bookshelf/domain/entities/book.h"
#include "platform/json/json_reader.h"

#include <QString>

#include <optional>

namespace lk {

using SearchJumpInfoDto = JumpInfoDto;

struct SearchItemDto {
  qint64 id = 0;
  QString resourceType;
  std::optional<QString> resourceTypeName;
  QString title;
  std::optional<QString> coverUrl;
  std::optional<QString> description;
  std::optional<QString> author;
  std::optional<QString> authorIcon;
  std::optional<qint64> sortNum;
  std::optional<qint64> groupId;
  std::optional<qint64> albumId;
  QString jumpType = QStringLiteral("native");
  std::optional<SearchJumpInfoDto> jumpInfo;

  // Fails with JsonReadError on a missing id, resourceType or title, or a value of another kind.
  static SearchItemDto fromJson(const JsonReader& json);
  Json toJson() const;
  // sortNum, groupId and albumId stay behind; the card has no members.
  Book toEntity() const;

  bool operator==(const SearchItemDto&) const = default;
};

}  // namespace lk
