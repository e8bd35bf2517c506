#include "features/bookshelf/data/models/category_detail_response_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

CategoryDetailResponseDto CategoryDetailResponseDto::fromJson(const JsonReader& json) {
  CategoryDetailResponseDto out;
  out.categoryInfo = CategoryInfoDto::fromJson(json.requireObject("categoryInfo"));
  if (const auto array = json.optArray("subCategoryList")) {
    for (std::size_t i = 0; i < array->size(); ++i) out.subCategoryList.push_back(SubCategoryDto::fromJson(array->at(i)));
  }
  if (const auto value = json.optObject("bookList")) out.bookList = BookListDto::fromJson(*value);
  return out;
}

Json CategoryDetailResponseDto::toJson() const {
  return {{"categoryInfo", json(categoryInfo)},
          {"subCategoryList", json(subCategoryList)},
          {"bookList", json(bookList)}};
}

QString CategoryDetailResponseDto::toString() const {
  return TextForm(QStringLiteral("CategoryDetailResponseDto"))
      .field(QStringLiteral("categoryInfo"), categoryInfo)
      .field(QStringLiteral("subCategoryList"), subCategoryList)
      .field(QStringLiteral("bookList"), bookList)
      .str();
}

size_t qHash(const CategoryDetailResponseDto& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

}  // namespace lk
