#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>
#include "platform/json/json_reader.h"

#include "features/bookshelf/domain/entities/bookshelf_word_book_category_button.h"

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
  std::vector<BookshelfWordBookCategoryButton> categoryButtons;
  std::optional<qint64> moreCategoryId;
  QString buttonLayout = QStringLiteral("wrap");

  bool isCategory() const { return dataSourceType == QLatin1String("category"); }
  bool isMyBookshelf() const { return dataSourceType == QLatin1String("my_bookshelf"); }
  bool isWordBookCategories() const { return dataSourceType == QLatin1String("word_book_categories"); }

  QString toString() const;

  // Cache format. Reading raises JsonReadError on a value of the wrong kind.
  Json toJson() const;
  static BookshelfHomeSection fromJson(const JsonReader& json);

  bool operator==(const BookshelfHomeSection&) const = default;
};

size_t qHash(const BookshelfHomeSection& section, size_t seed = 0);

}  // namespace lk
