#include "features/bookshelf/domain/entities/picture_library_item_entity.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/resource_type.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

bool PictureLibraryItemEntity::isGroup() const { return resourceType == ResourceType::pictureBookGroup; }

QString PictureLibraryItemEntity::identityKey() const { return ResourceType::identityKey(resourceType, resourceId); }

nlohmann::ordered_json PictureLibraryItemEntity::toJson() const {
  return {{"resourceId", resourceId},
          {"resourceType", json(resourceType)},
          {"title", json(title)},
          {"coverUrl", json(coverUrl)}};
}

QString PictureLibraryItemEntity::toString() const {
  return TextForm(QStringLiteral("PictureLibraryItemEntity"))
      .field(QStringLiteral("resourceId"), resourceId)
      .field(QStringLiteral("resourceType"), resourceType)
      .field(QStringLiteral("title"), title)
      .field(QStringLiteral("coverUrl"), coverUrl)
      .str();
}

size_t qHash(const PictureLibraryItemEntity& item, size_t seed) {
  return record_support::hashJson(item.toJson(), seed);
}

}  // namespace lk
