#include "features/bookshelf/data/models/sub_category_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

SubCategoryDto SubCategoryDto::fromJson(const JsonReader& json) {
  SubCategoryDto out;
  out.id = json.requireIntTruncated("id");
  out.categoryCode = json.requireQString("categoryCode");
  out.categoryName = json.requireQString("categoryName");
  out.iconUrl = json.optQString("iconUrl");
  out.sortNum = json.optIntTruncated("sortNum");
  return out;
}

Json SubCategoryDto::toJson() const {
  return {{"id", json(id)},
          {"categoryCode", json(categoryCode)},
          {"categoryName", json(categoryName)},
          {"iconUrl", json(iconUrl)},
          {"sortNum", json(sortNum)}};
}

QString SubCategoryDto::toString() const {
  return TextForm(QStringLiteral("SubCategoryDto"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("categoryCode"), categoryCode)
      .field(QStringLiteral("categoryName"), categoryName)
      .field(QStringLiteral("iconUrl"), iconUrl)
      .field(QStringLiteral("sortNum"), sortNum)
      .str();
}

BookSubCategory SubCategoryDto::toEntity() const {
  return BookSubCategory{QString::number(id), categoryName, categoryCode, iconUrl, std::nullopt};
}

size_t qHash(const SubCategoryDto& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

}  // namespace lk
