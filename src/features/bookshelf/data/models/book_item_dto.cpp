#include "features/bookshelf/data/models/book_item_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

BookItemDto BookItemDto::fromJson(const JsonReader& json) {
  BookItemDto out;
  out.id = json.requireIntTruncated("id");
  out.resourceType = json.requireQString("resourceType");
  out.resourceTypeName = json.optQString("resourceTypeName");
  out.title = json.requireQString("title");
  out.coverUrl = json.optQString("coverUrl");
  out.description = json.optQString("description");
  out.author = json.optQString("author");
  out.authorIcon = json.optQString("authorIcon");
  out.sortNum = json.optIntTruncated("sortNum");
  out.groupId = json.optIntTruncated("groupId");
  out.albumId = json.optIntTruncated("albumId");
  out.jumpType = json.optQString("jumpType").value_or(QStringLiteral("native"));
  if (const auto value = json.optObject("jumpInfo")) out.jumpInfo = JumpInfoDto::fromJson(*value);
  if (const auto array = json.optArray("children")) {
    for (std::size_t i = 0; i < array->size(); ++i) out.children.push_back(BookItemDto::fromJson(array->at(i)));
  }
  return out;
}

Json BookItemDto::toJson() const {
  return {{"id", json(id)},
          {"resourceType", json(resourceType)},
          {"resourceTypeName", json(resourceTypeName)},
          {"title", json(title)},
          {"coverUrl", json(coverUrl)},
          {"description", json(description)},
          {"author", json(author)},
          {"authorIcon", json(authorIcon)},
          {"sortNum", json(sortNum)},
          {"groupId", json(groupId)},
          {"albumId", json(albumId)},
          {"jumpType", json(jumpType)},
          {"jumpInfo", json(jumpInfo)},
          {"children", json(children)}};
}

QString BookItemDto::toString() const {
  return TextForm(QStringLiteral("BookItemDto"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("resourceType"), resourceType)
      .field(QStringLiteral("resourceTypeName"), resourceTypeName)
      .field(QStringLiteral("title"), title)
      .field(QStringLiteral("coverUrl"), coverUrl)
      .field(QStringLiteral("description"), description)
      .field(QStringLiteral("author"), author)
      .field(QStringLiteral("authorIcon"), authorIcon)
      .field(QStringLiteral("sortNum"), sortNum)
      .field(QStringLiteral("groupId"), groupId)
      .field(QStringLiteral("albumId"), albumId)
      .field(QStringLiteral("jumpType"), jumpType)
      .field(QStringLiteral("jumpInfo"), jumpInfo)
      .field(QStringLiteral("children"), children)
      .str();
}

Book BookItemDto::toEntity() const {
  Book book;
  book.id = id;
  book.title = title;
  book.cover = coverUrl.value_or(QString());
  book.description = description;
  book.author = author;
  book.authorIcon = authorIcon;
  book.resourceType = resourceType;
  book.resourceTypeDesc = resourceTypeName;
  book.isNew = false;
  book.jumpType = jumpType;
  if (jumpInfo) book.jumpInfo = jumpInfo->toEntity();
  book.children.reserve(children.size());
  for (const auto& child : children) book.children.push_back(child.toEntity());
  return book;
}

size_t qHash(const BookItemDto& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

}  // namespace lk
