#include "features/bookshelf/domain/entities/book_sub_category.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

nlohmann::ordered_json BookSubCategory::toJson() const {
  return {{"id", json(id)},
          {"name", json(name)},
          {"code", json(code)},
          {"iconUrl", json(iconUrl)},
          {"inBookshelf", json(inBookshelf)}};
}

QString BookSubCategory::toString() const {
  return TextForm(QStringLiteral("BookSubCategory"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("name"), name)
      .field(QStringLiteral("code"), code)
      .field(QStringLiteral("iconUrl"), iconUrl)
      .field(QStringLiteral("inBookshelf"), inBookshelf)
      .str();
}

size_t qHash(const BookSubCategory& subCategory, size_t seed) {
  using record_support::hashOptional;
  seed = qHashMulti(seed, subCategory.id, subCategory.name);
  seed = hashOptional(subCategory.code, seed);
  seed = hashOptional(subCategory.iconUrl, seed);
  return hashOptional(subCategory.inBookshelf, seed);
}

}  // namespace lk
