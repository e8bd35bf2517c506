#pragma once

#include <QString>
#include <QtGlobal>
#include "platform/json/json_reader.h"

namespace lk {

// One button of a word-book section; opens the word-book category categoryId.
struct BookshelfWordBookCategoryButton {
  QString itemKey;
  QString title;
  qint64 categoryId = 0;
  qint64 sortOrder = 0;
  bool enabled = true;

  QString toString() const;

  // Cache format. Reading raises JsonReadError on a missing or mistyped value.
  Json toJson() const;
  static BookshelfWordBookCategoryButton fromJson(const JsonReader& json);

  bool operator==(const BookshelfWordBookCategoryButton&) const = default;
};

size_t qHash(const BookshelfWordBookCategoryButton& button, size_t seed = 0);

}  // namespace lk
