#include "features/bookshelf/domain/bookshelf_word_book_category_button.h"

#include <QHashFunctions>

#include "features/bookshelf/domain/bookshelf_config_format_exception.h"
#include "features/bookshelf/domain/bookshelf_config_json.h"

namespace lk {

using J = BookshelfConfigJson;

QString BookshelfWordBookCategoryButton::toString() const {
  return QStringLiteral(
             "BookshelfWordBookCategoryButton(itemKey: %1, title: %2, categoryId: %3, "
             "sortOrder: %4, enabled: %5)")
      .arg(itemKey, title, QString::number(categoryId), QString::number(sortOrder),
           enabled ? QStringLiteral("true") : QStringLiteral("false"));
}

nlohmann::ordered_json BookshelfWordBookCategoryButton::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["itemKey"] = J::textJson(itemKey);
  json["title"] = J::textJson(title);
  json["categoryId"] = categoryId;
  json["sortOrder"] = sortOrder;
  json["enabled"] = enabled;
  return json;
}

BookshelfWordBookCategoryButton BookshelfWordBookCategoryButton::fromJson(
    const nlohmann::ordered_json& json) {
  BookshelfWordBookCategoryButton button;
  button.itemKey = J::requiredText(json, "itemKey");
  button.title = J::requiredText(json, "title");
  const auto categoryId = J::optionalNumber(json, "categoryId");
  if (!categoryId)
    throw BookshelfConfigFormatException(QStringLiteral("Expected number: categoryId"));
  button.categoryId = *categoryId;
  button.sortOrder = J::numberOr(json, "sortOrder", 0);
  button.enabled = J::boolOr(json, "enabled", true);
  return button;
}

size_t qHash(const BookshelfWordBookCategoryButton& button, size_t seed) {
  return qHashMulti(seed, button.itemKey, button.title, button.categoryId, button.sortOrder,
                    button.enabled);
}

}  // namespace lk
