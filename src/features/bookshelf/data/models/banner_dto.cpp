#include "features/bookshelf/data/models/banner_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

BannerDto BannerDto::fromJson(const JsonReader& json) {
  BannerDto out;
  out.id = json.requireQString("id");
  out.title = json.requireQString("title");
  out.subtitle = json.requireQString("subtitle");
  out.imageUrl = json.requireQString("imageUrl");
  out.tag = json.requireQString("tag");
  out.tagColor = json.requireQString("tagColor");
  out.linkType = json.requireQString("linkType");
  out.linkValue = json.requireQString("linkValue");
  out.sortOrder = json.requireIntTruncated("sortOrder");
  return out;
}

Json BannerDto::toJson() const {
  return {{"id", json(id)},
          {"title", json(title)},
          {"subtitle", json(subtitle)},
          {"imageUrl", json(imageUrl)},
          {"tag", json(tag)},
          {"tagColor", json(tagColor)},
          {"linkType", json(linkType)},
          {"linkValue", json(linkValue)},
          {"sortOrder", json(sortOrder)}};
}

QString BannerDto::toString() const {
  return TextForm(QStringLiteral("BannerDto"))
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

BannerItem BannerDto::toEntity() const {
  return BannerItem{id, title, subtitle, imageUrl, tag, tagColor, linkType, linkValue, sortOrder};
}

size_t qHash(const BannerDto& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

}  // namespace lk
