#pragma once
// An album or group of "/v2/resource/getResourceInfo", or one of its sub albums.
#include <QString>
#include <optional>
#include <vector>

#include "platform/json/json_reader.h"
#include "features/bookshelf/domain/entities/book_sub_category.h"

namespace lk {

struct ResourceInfoDto {
  qint64 id = 0;
  QString name;
  std::optional<QString> description;
  std::optional<QString> coverUrl;
  std::optional<qint64> sortNum;
  std::optional<QString> author;
  std::optional<QString> authorAvatar;
  std::optional<bool> inBookshelf;  // absent when the service gives no shelf status

  // Fails with JsonReadError on a missing or null required key or a value of another kind.
  static ResourceInfoDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  // As a sub album: the id in decimal, no code, the cover as icon.
  BookSubCategory toSubAlbum() const;

  bool operator==(const ResourceInfoDto&) const = default;
};

size_t qHash(const ResourceInfoDto& value, size_t seed = 0);

}  // namespace lk
