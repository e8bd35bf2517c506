#pragma once
// Answer of "/v2/resource/getCategoryDetail": the category, its sub categories and one page.
#include <QString>
#include <optional>
#include <vector>

#include "platform/json/json_reader.h"
#include "features/bookshelf/data/models/category_info_dto.h"
#include "features/bookshelf/data/models/sub_category_dto.h"
#include "features/bookshelf/data/models/book_list_dto.h"

namespace lk {

struct CategoryDetailResponseDto {
  CategoryInfoDto categoryInfo;
  std::vector<SubCategoryDto> subCategoryList;
  BookListDto bookList;  // missing or null: the empty page

  // Fails with JsonReadError on a missing or null required key or a value of another kind.
  static CategoryDetailResponseDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;

  bool operator==(const CategoryDetailResponseDto&) const = default;
};

size_t qHash(const CategoryDetailResponseDto& value, size_t seed = 0);

}  // namespace lk
