#pragma once
// One resource of a category page, with its members when it groups others.
#include <QString>
#include <optional>
#include <vector>

#include "platform/json/json_reader.h"
#include "features/bookshelf/domain/entities/book.h"
#include "features/bookshelf/data/models/jump_info_dto.h"

namespace lk {

struct BookItemDto {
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
  std::optional<JumpInfoDto> jumpInfo;
  std::vector<BookItemDto> children;

  // Fails with JsonReadError on a missing or null required key or a value of another kind.
  static BookItemDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  // sortNum, groupId and albumId are not carried over; children convert recursively.
  Book toEntity() const;

  bool operator==(const BookItemDto&) const = default;
};

size_t qHash(const BookItemDto& value, size_t seed = 0);

}  // namespace lk
