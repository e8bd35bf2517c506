#pragma once
// The route extra of "/category-detail".
#include <QMetaType>
#include <QString>

#include <optional>

namespace lk {

struct CategoryDetailParams {
  QString resourceType;
  QString title;  // carried, not shown: the page shows the service's name
  std::optional<QString> subCategoryCode;
  bool operator==(const CategoryDetailParams&) const = default;
};

}  // namespace lk

Q_DECLARE_METATYPE(lk::CategoryDetailParams)
