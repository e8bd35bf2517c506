#include "features/bookshelf/domain/entities/book_category.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

nlohmann::ordered_json BookCategory::toJson() const {
  return {{"id", json(id)},
          {"name", json(name)},
          {"iconUrl", json(iconUrl)},
          {"description", json(description)},
          {"categoryTabs", categoryTabs}};
}

QString BookCategory::toString() const {
  return TextForm(QStringLiteral("BookCategory"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("name"), name)
      .field(QStringLiteral("iconUrl"), iconUrl)
      .field(QStringLiteral("description"), description)
      .field(QStringLiteral("categoryTabs"), categoryTabs)
      .str();
}

size_t qHash(const BookCategory& category, size_t seed) {
  seed = qHashMulti(seed, category.id, category.name, category.iconUrl, category.categoryTabs);
  return record_support::hashOptional(category.description, seed);
}

}  // namespace lk
