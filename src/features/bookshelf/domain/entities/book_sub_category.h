#pragma once
// A sub category of a category, or a sub album of an album.
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace lk {

struct BookSubCategory {
  QString id;  // the decimal text of the service's integer id
  QString name;
  std::optional<QString> code;     // absent for sub albums
  std::optional<QString> iconUrl;  // icon of a sub category, cover of a sub album
  // Whether a sub album is on the user's shelf; absent when unknown and for sub categories.
  std::optional<bool> inBookshelf;

  bool operator==(const BookSubCategory&) const = default;

  nlohmann::ordered_json toJson() const;
  QString toString() const;
};

size_t qHash(const BookSubCategory& subCategory, size_t seed = 0);

}  // namespace lk
