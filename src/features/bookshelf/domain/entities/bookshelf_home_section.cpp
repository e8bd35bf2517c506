#include "features/bookshelf/domain/entities/bookshelf_home_section.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

QString BookshelfHomeSection::toString() const {
  return TextForm(QStringLiteral("BookshelfHomeSection"))
      .field(QStringLiteral("sectionKey"), sectionKey)
      .field(QStringLiteral("title"), title)
      .field(QStringLiteral("dataSourceType"), dataSourceType)
      .field(QStringLiteral("sortOrder"), sortOrder)
      .field(QStringLiteral("enabled"), enabled)
      .field(QStringLiteral("displayLimit"), displayLimit)
      .field(QStringLiteral("resourceType"), resourceType)
      .field(QStringLiteral("subCategoryCode"), subCategoryCode)
      .field(QStringLiteral("morePresentation"), morePresentation)
      .field(QStringLiteral("categoryButtons"), categoryButtons)
      .field(QStringLiteral("moreCategoryId"), moreCategoryId)
      .field(QStringLiteral("buttonLayout"), buttonLayout)
      .str();
}

Json BookshelfHomeSection::toJson() const {
  return {{"sectionKey", json(sectionKey)},
          {"title", json(title)},
          {"dataSourceType", json(dataSourceType)},
          {"sortOrder", json(sortOrder)},
          {"enabled", json(enabled)},
          {"displayLimit", json(displayLimit)},
          {"resourceType", json(resourceType)},
          {"subCategoryCode", json(subCategoryCode)},
          {"morePresentation", json(morePresentation)},
          {"categoryButtons", json(categoryButtons)},
          {"moreCategoryId", json(moreCategoryId)},
          {"buttonLayout", json(buttonLayout)}};
}

BookshelfHomeSection BookshelfHomeSection::fromJson(const JsonReader& json) {
  BookshelfHomeSection section;
  section.sectionKey = json.requireQString("sectionKey");
  section.title = json.requireQString("title");
  section.dataSourceType = json.requireQString("dataSourceType");
  section.sortOrder = json.optIntTruncated("sortOrder").value_or(0);
  section.enabled = json.optBool("enabled").value_or(true);
  section.displayLimit = json.optIntTruncated("displayLimit").value_or(10);
  section.resourceType = json.optQString("resourceType");
  section.subCategoryCode = json.optQString("subCategoryCode");
  section.morePresentation = json.optQString("morePresentation");
  if (const auto buttons = json.optArray("categoryButtons")) {
    for (std::size_t i = 0; i < buttons->size(); ++i) {
      section.categoryButtons.push_back(BookshelfWordBookCategoryButton::fromJson(buttons->at(i)));
    }
  }
  section.moreCategoryId = json.optIntTruncated("moreCategoryId");
  section.buttonLayout = json.optQString("buttonLayout").value_or(QStringLiteral("wrap"));
  return section;
}

size_t qHash(const BookshelfHomeSection& section, size_t seed) {
  return record_support::hashJson(section.toJson(), seed);
}

}  // namespace lk
