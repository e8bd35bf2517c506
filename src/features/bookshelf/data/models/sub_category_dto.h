#pragma once
// One sub category in "/v2/resource/getCategoryDetail".
#include <QString>
#include <optional>
#include <vector>

#include "platform/json/json_reader.h"
#include "features/bookshelf/domain/entities/book_sub_category.h"

namespace lk {

struct SubCategoryDto {
  qint64 id = 0;
  QString categoryCode;
  QString categoryName;
  std::optional<QString> iconUrl;
  std::optional<qint64> sortNum;

  // Fails with JsonReadError on a missing or null required key or a value of another kind.
  static SubCategoryDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  BookSubCategory toEntity() const;

  bool operator==(const SubCategoryDto&) const = default;
};

size_t qHash(const SubCategoryDto& value, size_t seed = 0);

}  // namespace lk
