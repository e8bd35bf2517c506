#include "features/bookshelf/presentation/widgets/bookshelf_category_tabs_layout.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace lk {

bool BookshelfCategoryTabsLayout::isTabVisible(qreal tabLeft, qreal tabWidth, qreal viewportWidth) {
  return tabLeft >= 0 && tabLeft + tabWidth <= viewportWidth;
}

qreal BookshelfCategoryTabsLayout::centerOffset(qreal currentOffset, qreal tabLeft, qreal tabWidth,
                                                qreal viewportWidth) {
  return currentOffset + (tabLeft + tabWidth / 2 - viewportWidth / 2);
}

qreal BookshelfCategoryTabsLayout::scrollTarget(bool allTabsFit, qreal currentOffset, qreal tabLeft, qreal tabWidth,
                                                qreal viewportWidth, qreal maxOffset) {
  if (allTabsFit) return -1;
  const qreal target =
      std::clamp(centerOffset(currentOffset, tabLeft, tabWidth, viewportWidth), qreal(0), std::max(qreal(0), maxOffset));
  return std::abs(target - currentOffset) > 1 ? target : -1;
}

bool BookshelfCategoryTabsLayout::sameCategoryIds(const QVariantList& a, const QVariantList& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (a[i].toMap().value(QStringLiteral("id")) != b[i].toMap().value(QStringLiteral("id"))) return false;
  }
  return true;
}

int BookshelfCategoryTabsLayout::indexOfCategory(const QVariantList& categories, const QString& id) {
  for (qsizetype i = 0; i < categories.size(); ++i) {
    if (categories[i].toMap().value(QStringLiteral("id")).toString() == id) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace lk
