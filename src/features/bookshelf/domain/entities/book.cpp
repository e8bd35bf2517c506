#include "features/bookshelf/domain/entities/book.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/resource_type.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

QString Book::identityKey() const { return ResourceType::identityKey(resourceType, id); }

nlohmann::ordered_json Book::toJson() const {
  auto kids = nlohmann::ordered_json::array();
  for (const auto& child : children) kids.push_back(child.toJson());
  return {
      {"id", id},
      {"title", json(title)},
      {"cover", json(cover)},
      {"description", json(description)},
      {"author", json(author)},
      {"authorIcon", json(authorIcon)},
      {"resourceType", json(resourceType)},
      {"resourceTypeDesc", json(resourceTypeDesc)},
      {"readCount", json(readCount)},
      {"isNew", isNew},
      {"jumpType", json(jumpType)},
      {"jumpInfo", jumpInfo ? jumpInfo->toJson() : nlohmann::ordered_json(nullptr)},
      {"children", std::move(kids)},
  };
}

QString Book::toString() const {
  return TextForm(QStringLiteral("Book"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("title"), title)
      .field(QStringLiteral("cover"), cover)
      .field(QStringLiteral("description"), description)
      .field(QStringLiteral("author"), author)
      .field(QStringLiteral("authorIcon"), authorIcon)
      .field(QStringLiteral("resourceType"), resourceType)
      .field(QStringLiteral("resourceTypeDesc"), resourceTypeDesc)
      .field(QStringLiteral("readCount"), readCount)
      .field(QStringLiteral("isNew"), isNew)
      .field(QStringLiteral("jumpType"), jumpType)
      .field(QStringLiteral("jumpInfo"), jumpInfo)
      .field(QStringLiteral("children"), children)
      .str();
}

size_t qHash(const Book& book, size_t seed) {
  using record_support::hashOptional;
  seed = qHashMulti(seed, book.id, book.title, book.cover, book.resourceType, book.isNew, book.jumpType);
  seed = hashOptional(book.description, seed);
  seed = hashOptional(book.author, seed);
  seed = hashOptional(book.authorIcon, seed);
  seed = hashOptional(book.resourceTypeDesc, seed);
  seed = hashOptional(book.readCount, seed);
  seed = hashOptional(book.jumpInfo, seed);
  return qHashRange(book.children.begin(), book.children.end(), seed);
}

}  // namespace lk
