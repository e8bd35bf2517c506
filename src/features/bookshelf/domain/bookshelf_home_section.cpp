#include "features/bookshelf/domain/bookshelf_home_section.h"

#include <QHashFunctions>
#include <QStringList>

#include "features/bookshelf/domain/bookshelf_config_format_exception.h"
#include "features/bookshelf/domain/bookshelf_config_json.h"

namespace lk {

using J = BookshelfConfigJson;

QString BookshelfHomeSection::toString() const {
  QStringList buttons;
  for (const auto& button : categoryButtons) buttons << button.toString();
  return QStringLiteral(
             "BookshelfHomeSection(sectionKey: %1, title: %2, dataSourceType: %3, sortOrder: %4, "
             "enabled: %5, displayLimit: %6, resourceType: %7, subCategoryCode: %8, "
             "morePresentation: %9, categoryButtons: [%10], moreCategoryId: %11, "
             "buttonLayout: %12)")
      .arg(sectionKey, title, dataSourceType, QString::number(sortOrder),
           enabled ? QStringLiteral("true") : QStringLiteral("false"),
           QString::number(displayLimit), J::describe(resourceType), J::describe(subCategoryCode),
           J::describe(morePresentation))
      .arg(buttons.join(QStringLiteral(", ")), J::describe(moreCategoryId), buttonLayout);
}

nlohmann::ordered_json BookshelfHomeSection::toJson() const {
  nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
  for (const auto& button : categoryButtons) buttons.push_back(button.toJson());
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["sectionKey"] = J::textJson(sectionKey);
  json["title"] = J::textJson(title);
  json["dataSourceType"] = J::textJson(dataSourceType);
  json["sortOrder"] = sortOrder;
  json["enabled"] = enabled;
  json["displayLimit"] = displayLimit;
  json["resourceType"] = J::optionalTextJson(resourceType);
  json["subCategoryCode"] = J::optionalTextJson(subCategoryCode);
  json["morePresentation"] = J::optionalTextJson(morePresentation);
  json["categoryButtons"] = std::move(buttons);
  json["moreCategoryId"] =
      moreCategoryId ? nlohmann::ordered_json(*moreCategoryId) : nlohmann::ordered_json(nullptr);
  json["buttonLayout"] = J::textJson(buttonLayout);
  return json;
}

BookshelfHomeSection BookshelfHomeSection::fromJson(const nlohmann::ordered_json& json) {
  BookshelfHomeSection section;
  section.sectionKey = J::requiredText(json, "sectionKey");
  section.title = J::requiredText(json, "title");
  section.dataSourceType = J::requiredText(json, "dataSourceType");
  section.sortOrder = J::numberOr(json, "sortOrder", 0);
  section.enabled = J::boolOr(json, "enabled", true);
  section.displayLimit = J::numberOr(json, "displayLimit", 10);
  section.resourceType = J::optionalText(json, "resourceType");
  section.subCategoryCode = J::optionalText(json, "subCategoryCode");
  section.morePresentation = J::optionalText(json, "morePresentation");
  if (const auto* buttons = J::find(json, "categoryButtons"); buttons && !buttons->is_null()) {
    if (!buttons->is_array()) {
      throw BookshelfConfigFormatException(QStringLiteral("Expected list: categoryButtons"));
    }
    for (const auto& button : *buttons) {
      section.categoryButtons.append(BookshelfWordBookCategoryButton::fromJson(button));
    }
  }
  section.moreCategoryId = J::optionalNumber(json, "moreCategoryId");
  section.buttonLayout = J::optionalText(json, "buttonLayout").value_or(QStringLiteral("wrap"));
  return section;
}

size_t qHash(const BookshelfHomeSection& section, size_t seed) {
  seed = qHashMulti(seed, section.sectionKey, section.title, section.dataSourceType,
                    section.sortOrder, section.enabled, section.displayLimit);
  seed = qHashOptional(section.resourceType, seed);
  seed = qHashOptional(section.subCategoryCode, seed);
  seed = qHashOptional(section.morePresentation, seed);
  for (const auto& button : section.categoryButtons) seed = qHash(button, seed);
  seed = qHashOptional(section.moreCategoryId, seed);
  return qHash(section.buttonLayout, seed);
}

}  // namespace lk
