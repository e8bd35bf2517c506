#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/bookshelf/domain/bookshelf_word_book_category_button.h"

namespace lk {

// One content section of the bookshelf home.
struct BookshelfHomeSection {
  QString sectionKey;
  QString title;
  QString dataSourceType;  // "category", "my_bookshelf" or "word_book_categories"
  qint64 sortOrder = 0;
  bool enabled = true;
  qint64 displayLimit = 10;
  std::optional<QString> resourceType;
  std::optional<QString> subCategoryCode;
  std::optional<QString> morePresentation;
  QList<BookshelfWordBookCategoryButton> categoryButtons;
  std::optional<qint64> moreCategoryId;
  QString buttonLayout = QStringLiteral("wrap");

  bool isCategory() const { return dataSourceType == QLatin1String("category"); }
  bool isMyBookshelf() const { return dataSourceType == QLatin1String("my_bookshelf"); }
  bool isWordBookCategories() const {
    return dataSourceType == QLatin1String("word_book_categories");
  }

  QString toString() const;

  // Cache format. Reading raises BookshelfConfigFormatException on a wrong kind.
  nlohmann::ordered_json toJson() const;
  static BookshelfHomeSection fromJson(const nlohmann::ordered_json& json);

  bool operator==(const BookshelfHomeSection&) const = default;
};

size_t qHash(const BookshelfHomeSection& section, size_t seed = 0);

}  // namespace lk
