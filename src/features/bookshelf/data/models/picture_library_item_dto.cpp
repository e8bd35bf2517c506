#include "features/bookshelf/data/models/picture_library_item_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

PictureLibraryItemDto PictureLibraryItemDto::fromJson(const JsonReader& json) {
  PictureLibraryItemDto out;
  out.resourceId = json.requireIntTruncated("resourceId");
  out.resourceType = json.requireQString("resourceType");
  out.title = json.requireQString("title");
  out.coverUrl = json.optQString("coverUrl");
  return out;
}

Json PictureLibraryItemDto::toJson() const {
  return {{"resourceId", json(resourceId)},
          {"resourceType", json(resourceType)},
          {"title", json(title)},
          {"coverUrl", json(coverUrl)}};
}

QString PictureLibraryItemDto::toString() const {
  return TextForm(QStringLiteral("PictureLibraryItemDto"))
      .field(QStringLiteral("resourceId"), resourceId)
      .field(QStringLiteral("resourceType"), resourceType)
      .field(QStringLiteral("title"), title)
      .field(QStringLiteral("coverUrl"), coverUrl)
      .str();
}

PictureLibraryItemEntity PictureLibraryItemDto::toEntity() const {
  return PictureLibraryItemEntity{resourceId, resourceType, title, coverUrl};
}

size_t qHash(const PictureLibraryItemDto& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

}  // namespace lk
