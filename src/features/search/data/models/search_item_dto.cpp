#include "features/search/data/models/search_item_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"

namespace lk {

SearchItemDto SearchItemDto::fromJson(const JsonReader& json) {
  SearchItemDto out;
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
  if (const auto info = json.optObject("jumpInfo")) out.jumpInfo = SearchJumpInfoDto::fromJson(*info);
  return out;
}

Json SearchItemDto::toJson() const {
  using record_support::json;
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
          {"jumpInfo", json(jumpInfo)}};
}

Book SearchItemDto::toEntity() const {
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
  return book;
}

}  // namespace lk
