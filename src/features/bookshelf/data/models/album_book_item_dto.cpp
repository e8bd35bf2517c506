#include "features/bookshelf/data/models/album_book_item_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

AlbumBookItemDto AlbumBookItemDto::fromJson(const JsonReader& json) {
  AlbumBookItemDto out;
  out.id = json.requireIntTruncated("id");
  out.resourceType = json.requireQString("resourceType");
  out.resourceTypeName = json.optQString("resourceTypeName");
  out.title = json.requireQString("title");
  out.coverUrl = json.optQString("coverUrl");
  out.description = json.optQString("description");
  out.author = json.optQString("author");
  out.authorIcon = json.optQString("authorIcon");
  out.sortNum = json.optIntTruncated("sortNum");
  out.readCount = json.optIntTruncated("readCount");
  out.jumpType = json.optQString("jumpType").value_or(QStringLiteral("native"));
  if (const auto value = json.optObject("jumpInfo")) out.jumpInfo = JumpInfoDto::fromJson(*value);
  return out;
}

Json AlbumBookItemDto::toJson() const {
  return {{"id", json(id)},
          {"resourceType", json(resourceType)},
          {"resourceTypeName", json(resourceTypeName)},
          {"title", json(title)},
          {"coverUrl", json(coverUrl)},
          {"description", json(description)},
          {"author", json(author)},
          {"authorIcon", json(authorIcon)},
          {"sortNum", json(sortNum)},
          {"readCount", json(readCount)},
          {"jumpType", json(jumpType)},
          {"jumpInfo", json(jumpInfo)}};
}

QString AlbumBookItemDto::toString() const {
  return TextForm(QStringLiteral("AlbumBookItemDto"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("resourceType"), resourceType)
      .field(QStringLiteral("resourceTypeName"), resourceTypeName)
      .field(QStringLiteral("title"), title)
      .field(QStringLiteral("coverUrl"), coverUrl)
      .field(QStringLiteral("description"), description)
      .field(QStringLiteral("author"), author)
      .field(QStringLiteral("authorIcon"), authorIcon)
      .field(QStringLiteral("sortNum"), sortNum)
      .field(QStringLiteral("readCount"), readCount)
      .field(QStringLiteral("jumpType"), jumpType)
      .field(QStringLiteral("jumpInfo"), jumpInfo)
      .str();
}

Book AlbumBookItemDto::toEntity() const {
  Book book;
  book.id = id;
  book.title = title;
  book.cover = coverUrl.value_or(QString());
  book.description = description;
  book.author = author;
  book.authorIcon = authorIcon;
  book.resourceType = resourceType;
  book.resourceTypeDesc = resourceTypeName;
  book.readCount = readCount;
  book.isNew = false;
  book.jumpType = jumpType;
  if (jumpInfo) book.jumpInfo = jumpInfo->toEntity();
  return book;
}

size_t qHash(const AlbumBookItemDto& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

}  // namespace lk
