#include "features/bookshelf/domain/entities/bookshelf_home_config_result.h"

#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

QString BookshelfHomeConfigResult::toString() const {
  return TextForm(QStringLiteral("BookshelfHomeConfigResult"))
      .field(QStringLiteral("scope"), scope)
      .field(QStringLiteral("entries"), entries)
      .field(QStringLiteral("sections"), sections)
      .str();
}

Json BookshelfHomeConfigResult::toJson() const {
  return {{"scope", scope.toJson()}, {"entries", entries.toJson()}, {"sections", sections.toJson()}};
}

size_t qHash(const BookshelfHomeConfigResult& result, size_t seed) {
  return record_support::hashJson(result.toJson(), seed);
}

}  // namespace lk
