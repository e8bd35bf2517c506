#pragma once
// One entry of the user's shelf, with its members when it groups others.
#include <QString>
#include <optional>
#include <vector>

#include "platform/json/json_reader.h"
#include "features/bookshelf/domain/entities/book.h"
#include "features/my_bookshelf/data/models/my_bookshelf_jump_info_dto.h"

namespace lk {

struct MyBookshelfItemDto {
  qint64 id = 0;
  QString title;
  QString coverUrl;
  std::optional<QString> description;
  std::optional<QString> author;
  std::optional<QString> authorIcon;
  QString resourceType;
  std::optional<QString> resourceTypeName;
  bool isNew = false;
  QString jumpType = QStringLiteral("native");
  std::optional<MyBookshelfJumpInfoDto> jumpInfo;
  std::vector<MyBookshelfItemDto> children;

  // Fails with JsonReadError on a missing or null required key or a value of another kind.
  static MyBookshelfItemDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  // The shelf carries no read count; children convert recursively.
  Book toEntity() const;

  bool operator==(const MyBookshelfItemDto&) const = default;
};

size_t qHash(const MyBookshelfItemDto& value, size_t seed = 0);

}  // namespace lk
