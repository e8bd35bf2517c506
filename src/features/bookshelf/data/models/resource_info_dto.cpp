#include "features/bookshelf/data/models/resource_info_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

ResourceInfoDto ResourceInfoDto::fromJson(const JsonReader& json) {
  ResourceInfoDto out;
  out.id = json.requireIntTruncated("id");
  out.name = json.requireQString("name");
  out.description = json.optQString("description");
  out.coverUrl = json.optQString("coverUrl");
  out.sortNum = json.optIntTruncated("sortNum");
  out.author = json.optQString("author");
  out.authorAvatar = json.optQString("authorAvatar");
  out.inBookshelf = json.optBool("inBookshelf");
  return out;
}

Json ResourceInfoDto::toJson() const {
  return {{"id", json(id)},
          {"name", json(name)},
          {"description", json(description)},
          {"coverUrl", json(coverUrl)},
          {"sortNum", json(sortNum)},
          {"author", json(author)},
          {"authorAvatar", json(authorAvatar)},
          {"inBookshelf", json(inBookshelf)}};
}

QString ResourceInfoDto::toString() const {
  return TextForm(QStringLiteral("ResourceInfoDto"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("name"), name)
      .field(QStringLiteral("description"), description)
      .field(QStringLiteral("coverUrl"), coverUrl)
      .field(QStringLiteral("sortNum"), sortNum)
      .field(QStringLiteral("author"), author)
      .field(QStringLiteral("authorAvatar"), authorAvatar)
      .field(QStringLiteral("inBookshelf"), inBookshelf)
      .str();
}

BookSubCategory ResourceInfoDto::toSubAlbum() const {
  return BookSubCategory{QString::number(id), name, std::nullopt, coverUrl, inBookshelf};
}

size_t qHash(const ResourceInfoDto& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

}  // namespace lk
