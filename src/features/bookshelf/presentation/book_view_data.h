#pragma once
// A Book as QML cards read it (a map; absent values are left out, so QML sees
// them as undefined) and back, so a card's tap can hand its book to C++.
#include "features/bookshelf/domain/entities/book.h"

#include <QVariantList>
#include <QVariantMap>

#include <vector>

namespace lk {

class BookViewData {
 public:
  // Keys: id, title, cover, description, author, authorIcon, resourceType,
  // resourceTypeDesc, readCount, isNew, jumpType, jumpInfo { jumpUrl,
  // needAuth, jumpTitle }, children, identityKey.
  static QVariantMap toVariant(const Book& book);
  static QVariantList toVariantList(const std::vector<Book>& books);
  static Book fromVariant(const QVariantMap& map);
};

}  // namespace lk
