#include "features/bookshelf/presentation/book_view_data.h"

namespace lk {

namespace {

void putOptionalBookText(QVariantMap& map, const char* key, const std::optional<QString>& value) {
  if (value) map.insert(QLatin1String(key), *value);
}

std::optional<QString> optionalBookText(const QVariantMap& map, const char* key) {
  const QVariant value = map.value(QLatin1String(key));
  if (!value.isValid() || value.isNull()) return std::nullopt;
  return value.toString();
}

}  // namespace

QVariantMap BookViewData::toVariant(const Book& book) {
  QVariantMap map;
  map.insert(QStringLiteral("id"), book.id);
  map.insert(QStringLiteral("title"), book.title);
  map.insert(QStringLiteral("cover"), book.cover);
  putOptionalBookText(map, "description", book.description);
  putOptionalBookText(map, "author", book.author);
  putOptionalBookText(map, "authorIcon", book.authorIcon);
  map.insert(QStringLiteral("resourceType"), book.resourceType);
  putOptionalBookText(map, "resourceTypeDesc", book.resourceTypeDesc);
  if (book.readCount) map.insert(QStringLiteral("readCount"), *book.readCount);
  map.insert(QStringLiteral("isNew"), book.isNew);
  map.insert(QStringLiteral("jumpType"), book.jumpType);
  if (book.jumpInfo) {
    QVariantMap jump;
    jump.insert(QStringLiteral("jumpUrl"), book.jumpInfo->jumpUrl);
    jump.insert(QStringLiteral("needAuth"), book.jumpInfo->needAuth);
    putOptionalBookText(jump, "jumpTitle", book.jumpInfo->jumpTitle);
    map.insert(QStringLiteral("jumpInfo"), jump);
  }
  map.insert(QStringLiteral("children"), toVariantList(book.children));
  map.insert(QStringLiteral("identityKey"), book.identityKey());
  return map;
}

QVariantList BookViewData::toVariantList(const std::vector<Book>& books) {
  QVariantList list;
  list.reserve(static_cast<qsizetype>(books.size()));
  for (const Book& book : books) list.append(toVariant(book));
  return list;
}

Book BookViewData::fromVariant(const QVariantMap& map) {
  Book book;
  book.id = map.value(QStringLiteral("id")).toLongLong();
  book.title = map.value(QStringLiteral("title")).toString();
  book.cover = map.value(QStringLiteral("cover")).toString();
  book.description = optionalBookText(map, "description");
  book.author = optionalBookText(map, "author");
  book.authorIcon = optionalBookText(map, "authorIcon");
  book.resourceType = map.value(QStringLiteral("resourceType")).toString();
  book.resourceTypeDesc = optionalBookText(map, "resourceTypeDesc");
  const QVariant readCount = map.value(QStringLiteral("readCount"));
  if (readCount.isValid() && !readCount.isNull()) book.readCount = readCount.toLongLong();
  book.isNew = map.value(QStringLiteral("isNew")).toBool();
  if (map.contains(QStringLiteral("jumpType"))) book.jumpType = map.value(QStringLiteral("jumpType")).toString();
  const QVariant jump = map.value(QStringLiteral("jumpInfo"));
  if (jump.isValid() && !jump.isNull()) {
    const QVariantMap jumpMap = jump.toMap();
    JumpInfo info;
    info.jumpUrl = jumpMap.value(QStringLiteral("jumpUrl")).toString();
    info.needAuth = jumpMap.value(QStringLiteral("needAuth")).toBool();
    info.jumpTitle = optionalBookText(jumpMap, "jumpTitle");
    book.jumpInfo = info;
  }
  for (const QVariant& child : map.value(QStringLiteral("children")).toList())
    book.children.push_back(fromVariant(child.toMap()));
  return book;
}

}  // namespace lk
