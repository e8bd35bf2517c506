#include "features/bookshelf/domain/entities/banner_item.h"

#include <QHashFunctions>

#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

QString BannerItem::toString() const {
  return TextForm(QStringLiteral("BannerItem"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("title"), title)
      .field(QStringLiteral("subtitle"), subtitle)
      .field(QStringLiteral("imageUrl"), imageUrl)
      .field(QStringLiteral("tag"), tag)
      .field(QStringLiteral("tagColor"), tagColor)
      .field(QStringLiteral("linkType"), linkType)
      .field(QStringLiteral("linkValue"), linkValue)
      .field(QStringLiteral("sortOrder"), sortOrder)
      .str();
}

size_t qHash(const BannerItem& item, size_t seed) {
  return qHashMulti(seed, item.id, item.title, item.subtitle, item.imageUrl, item.tag, item.tagColor, item.linkType,
                    item.linkValue, item.sortOrder);
}

}  // namespace lk
