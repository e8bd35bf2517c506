#pragma once
// One entry of the picture library's catalogue: a group of picture-book albums
// or one album.
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace lk {

struct PictureLibraryItemEntity {
  qint64 resourceId = 0;
  QString resourceType;  // "picture_book_group" or "picture_book_album"
  QString title;
  std::optional<QString> coverUrl;

  bool isGroup() const;
  // The resource type, a colon and the id.
  QString identityKey() const;

  bool operator==(const PictureLibraryItemEntity&) const = default;

  nlohmann::ordered_json toJson() const;
  QString toString() const;
};

size_t qHash(const PictureLibraryItemEntity& item, size_t seed = 0);

}  // namespace lk
