#include "features/my_bookshelf/data/models/my_bookshelf_item_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

MyBookshelfItemDto MyBookshelfItemDto::fromJson(const JsonReader& json) {
  MyBookshelfItemDto out;
  out.id = json.requireIntTruncated("id");
  out.title = json.requireQString("title");
  out.coverUrl = json.optQString("coverUrl").value_or(QString());
  out.description = json.optQString("description");
  out.author = json.optQString("author");
  out.authorIcon = json.optQString("authorIcon");
  out.resourceType = json.requireQString("resourceType");
  out.resourceTypeName = json.optQString("resourceTypeName");
  out.isNew = json.optBool("isNew").value_or(false);
  out.jumpType = json.optQString("jumpType").value_or(QStringLiteral("native"));
  if (const auto value = json.optObject("jumpInfo")) out.jumpInfo = MyBookshelfJumpInfoDto::fromJson(*value);
  if (const auto array = json.optArray("children")) {
    for (std::size_t i = 0; i < array->size(); ++i) out.children.push_back(MyBookshelfItemDto::fromJson(array->at(i)));
  }
  return out;
}

Json MyBookshelfItemDto::toJson() const {
  return {{"id", json(id)},
          {"title", json(title)},
          {"coverUrl", json(coverUrl)},
          {"description", json(description)},
          {"author", json(author)},
          {"authorIcon", json(authorIcon)},
          {"resourceType", json(resourceType)},
          {"resourceTypeName", json(resourceTypeName)},
          {"isNew", json(isNew)},
          {"jumpType", json(jumpType)},
          {"jumpInfo", json(jumpInfo)},
          {"children", json(children)}};
}

QString MyBookshelfItemDto::toString() const {
  return TextForm(QStringLiteral("MyBookshelfItemDto"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("title"), title)
      .field(QStringLiteral("coverUrl"), coverUrl)
      .field(QStringLiteral("description"), description)
      .field(QStringLiteral("author"), author)
      .field(QStringLiteral("authorIcon"), authorIcon)
      .field(QStringLiteral("resourceType"), resourceType)
      .field(QStringLiteral("resourceTypeName"), resourceTypeName)
      .field(QStringLiteral("isNew"), isNew)
      .field(QStringLiteral("jumpType"), jumpType)
      .field(QStringLiteral("jumpInfo"), jumpInfo)
      .field(QStringLiteral("children"), children)
      .str();
}

Book MyBookshelfItemDto::toEntity() const {
  Book book;
  book.id = id;
  book.title = title;
  book.cover = coverUrl;
  book.description = description;
  book.author = author;
  book.authorIcon = authorIcon;
  book.resourceType = resourceType;
  book.resourceTypeDesc = resourceTypeName;
  book.isNew = isNew;
  book.jumpType = jumpType;
  if (jumpInfo) book.jumpInfo = jumpInfo->toEntity();
  book.children.reserve(children.size());
  for (const auto& child : children) book.children.push_back(child.toEntity());
  return book;
}

size_t qHash(const MyBookshelfItemDto& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

}  // namespace lk
