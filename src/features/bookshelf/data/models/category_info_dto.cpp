#include "features/bookshelf/data/models/category_info_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

CategoryInfoDto CategoryInfoDto::fromJson(const JsonReader& json) {
  CategoryInfoDto out;
  out.id = json.requireIntTruncated("id");
  out.categoryCode = json.requireQString("categoryCode");
  out.categoryName = json.requireQString("categoryName");
  out.iconUrl = json.optQString("iconUrl");
  return out;
}

Json CategoryInfoDto::toJson() const {
  return {{"id", json(id)},
          {"categoryCode", json(categoryCode)},
          {"categoryName", json(categoryName)},
          {"iconUrl", json(iconUrl)}};
}

QString CategoryInfoDto::toString() const {
  return TextForm(QStringLiteral("CategoryInfoDto"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("categoryCode"), categoryCode)
      .field(QStringLiteral("categoryName"), categoryName)
      .field(QStringLiteral("iconUrl"), iconUrl)
      .str();
}

size_t qHash(const CategoryInfoDto& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

}  // namespace lk
