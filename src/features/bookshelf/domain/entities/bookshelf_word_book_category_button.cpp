#include "features/bookshelf/domain/entities/bookshelf_word_book_category_button.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

QString BookshelfWordBookCategoryButton::toString() const {
  return TextForm(QStringLiteral("BookshelfWordBookCategoryButton"))
      .field(QStringLiteral("itemKey"), itemKey)
      .field(QStringLiteral("title"), title)
      .field(QStringLiteral("categoryId"), categoryId)
      .field(QStringLiteral("sortOrder"), sortOrder)
      .field(QStringLiteral("enabled"), enabled)
      .str();
}

Json BookshelfWordBookCategoryButton::toJson() const {
  return {{"itemKey", json(itemKey)},
          {"title", json(title)},
          {"categoryId", json(categoryId)},
          {"sortOrder", json(sortOrder)},
          {"enabled", json(enabled)}};
}

BookshelfWordBookCategoryButton BookshelfWordBookCategoryButton::fromJson(const JsonReader& json) {
  BookshelfWordBookCategoryButton button;
  button.itemKey = json.requireQString("itemKey");
  button.title = json.requireQString("title");
  button.categoryId = json.requireIntTruncated("categoryId");
  button.sortOrder = json.optIntTruncated("sortOrder").value_or(0);
  button.enabled = json.optBool("enabled").value_or(true);
  return button;
}

size_t qHash(const BookshelfWordBookCategoryButton& button, size_t seed) {
  return record_support::hashJson(button.toJson(), seed);
}

}  // namespace lk
