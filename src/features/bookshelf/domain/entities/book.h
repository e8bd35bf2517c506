#pragma once
// One resource as a card shows it: a picture book, an album, a group of albums,
// a song, a video or a downloadable resource, with its members when it groups
// others. Every list of the service's resources is turned into Books.
//
// Converters fill `cover` with the empty text, `isNew` with false, `jumpType`
// with "native" and `children` with an empty list when their source has none.
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "features/bookshelf/domain/entities/jump_info.h"

namespace lk {

struct Book {
  qint64 id = 0;
  QString title;
  QString cover;
  std::optional<QString> description;
  std::optional<QString> author;
  std::optional<QString> authorIcon;
  QString resourceType;
  std::optional<QString> resourceTypeDesc;  // the service's display label of the type
  std::optional<qint64> readCount;          // only album book lists carry it
  bool isNew = false;                       // only the user's own shelf carries it
  QString jumpType = QString(JumpType::native);
  std::optional<JumpInfo> jumpInfo;
  std::vector<Book> children;  // in the service's order

  bool operator==(const Book&) const = default;

  // The resource type text, a colon and the id ("picture_book:42").
  QString identityKey() const;

  nlohmann::ordered_json toJson() const;
  QString toString() const;
};

size_t qHash(const Book& book, size_t seed = 0);

}  // namespace lk
