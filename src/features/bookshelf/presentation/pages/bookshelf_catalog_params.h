#pragma once
// The route extra of "/bookshelf-catalog".
#include <QMetaType>
#include <QString>

#include <optional>

namespace lk {

struct BookshelfCatalogParams {
  QString resourceType;  // a resource type text or a category code
  QString title;         // the page title
  std::optional<QString> subCategoryCode;
  bool operator==(const BookshelfCatalogParams&) const = default;
};

}  // namespace lk

Q_DECLARE_METATYPE(lk::BookshelfCatalogParams)
