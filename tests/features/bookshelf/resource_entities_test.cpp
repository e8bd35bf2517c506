// The resource records: value equality and hash, identity keys, the JSON form
// with its key order and nulls, and the text form.
#include <gtest/gtest.h>

#include <QSet>

#include "features/bookshelf/domain/entities/book.h"
#include "features/bookshelf/domain/entities/book_category.h"
#include "features/bookshelf/domain/entities/book_sub_category.h"
#include "features/bookshelf/domain/entities/resource_type.h"

namespace lk {
namespace {

Book book(qint64 id, const QString& title, const QString& type = QString(ResourceType::pictureBook)) {
  Book b;
  b.id = id;
  b.title = title;
  b.resourceType = type;
  return b;
}

std::vector<std::string> keysOf(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

TEST(BookTest, DefaultsAreThoseOfAConverterWithNoSourceValue) {
  const Book b = book(1, QStringLiteral("A"));
  EXPECT_EQ(b.cover, QString());
  EXPECT_FALSE(b.isNew);
  EXPECT_EQ(b.jumpType, QStringLiteral("native"));
  EXPECT_TRUE(b.children.empty());
  EXPECT_FALSE(b.jumpInfo.has_value());
}

TEST(BookTest, SameTypeAndIdWithOtherTitleIsAnotherValueWithTheSameIdentityKey) {
  const Book a = book(42, QStringLiteral("Cat"));
  const Book b = book(42, QStringLiteral("Dog"));
  EXPECT_NE(a, b);
  EXPECT_EQ(a.identityKey(), QStringLiteral("picture_book:42"));
  EXPECT_EQ(a.identityKey(), b.identityKey());
  EXPECT_EQ(book(7, QStringLiteral("V"), QString(ResourceType::videoAlbum)).identityKey(),
            QStringLiteral("video_album:7"));
}

TEST(BookTest, ChildrenCompareInOrderAndJumpInfoByValue) {
  Book group = book(1, QStringLiteral("G"), QString(ResourceType::pictureBookGroup));
  group.children = {book(2, QStringLiteral("x")), book(3, QStringLiteral("y"))};
  Book reordered = group;
  std::swap(reordered.children[0], reordered.children[1]);
  EXPECT_NE(group, reordered);

  Book same = group;
  EXPECT_EQ(group, same);
  EXPECT_EQ(qHash(group), qHash(same));

  Book withJump = group;
  withJump.jumpType = QString(JumpType::jumpOut);
  withJump.jumpInfo = JumpInfo{QStringLiteral("https://a.example/x"), true, std::nullopt};
  Book withJump2 = withJump;
  EXPECT_EQ(withJump, withJump2);
  withJump2.jumpInfo->jumpTitle = QStringLiteral("t");
  EXPECT_NE(withJump, withJump2);
  EXPECT_NE(qHash(withJump), qHash(withJump2));

  // An absent optional and an empty one are different values.
  Book noDesc = book(1, QStringLiteral("A"));
  Book emptyDesc = noDesc;
  emptyDesc.description = QString();
  EXPECT_NE(noDesc, emptyDesc);

  QSet<Book> set{group, same, reordered};
  EXPECT_EQ(set.size(), 2);
}

TEST(BookTest, JsonFormHasEveryKeyInOrderWithNullsAndNestedRecords) {
  Book child = book(2, QStringLiteral("小猫"));
  child.readCount = 5;
  Book b = book(1, QStringLiteral("Album"), QString(ResourceType::pictureBookAlbum));
  b.cover = QStringLiteral("https://img.example/1.png");
  b.author = QStringLiteral("Ann");
  b.jumpType = QString(JumpType::jumpOut);
  b.jumpInfo = JumpInfo{QStringLiteral("https://w.example/"), false, QStringLiteral("页")};
  b.children = {child};

  const auto j = b.toJson();
  EXPECT_EQ(keysOf(j),
            (std::vector<std::string>{"id", "title", "cover", "description", "author", "authorIcon", "resourceType",
                                      "resourceTypeDesc", "readCount", "isNew", "jumpType", "jumpInfo", "children"}));
  EXPECT_EQ(j.dump(),
            R"({"id":1,"title":"Album","cover":"https://img.example/1.png","description":null,"author":"Ann",)"
            R"("authorIcon":null,"resourceType":"picture_book_album","resourceTypeDesc":null,"readCount":null,)"
            R"("isNew":false,"jumpType":"jumpOut","jumpInfo":{"jumpUrl":"https://w.example/","needAuth":false,)"
            R"("jumpTitle":"页"},"children":[{"id":2,"title":"小猫","cover":"","description":null,"author":null,)"
            R"("authorIcon":null,"resourceType":"picture_book","resourceTypeDesc":null,"readCount":5,"isNew":false,)"
            R"("jumpType":"native","jumpInfo":null,"children":[]}]})");
}

TEST(BookTest, TextFormNamesTypeAndEveryFieldInOrder) {
  Book b = book(3, QStringLiteral("T"));
  b.jumpInfo = JumpInfo{QStringLiteral("u"), true, std::nullopt};
  EXPECT_EQ(b.toString(),
            QStringLiteral("Book(id: 3, title: T, cover: , description: null, author: null, authorIcon: null, "
                           "resourceType: picture_book, resourceTypeDesc: null, readCount: null, isNew: false, "
                           "jumpType: native, jumpInfo: JumpInfo(jumpUrl: u, needAuth: true, jumpTitle: null), "
                           "children: [])"));
}

TEST(CategoryRecordsTest, JsonFormsKeepKeyOrderAndWriteAbsentAsNull) {
  const BookCategory category{QStringLiteral("picture_book"), QStringLiteral("绘本"), QString(), std::nullopt, true};
  EXPECT_EQ(category.toJson().dump(),
            R"({"id":"picture_book","name":"绘本","iconUrl":"","description":null,"categoryTabs":true})");

  const BookSubCategory album{QStringLiteral("305"), QStringLiteral("Level 1"), std::nullopt,
                              QStringLiteral("https://c.example/305.png"), false};
  EXPECT_EQ(album.toJson().dump(),
            R"({"id":"305","name":"Level 1","code":null,"iconUrl":"https://c.example/305.png","inBookshelf":false})");

  BookSubCategory unknownShelf = album;
  unknownShelf.inBookshelf.reset();
  EXPECT_NE(album, unknownShelf);
  EXPECT_EQ(unknownShelf.toString(),
            QStringLiteral("BookSubCategory(id: 305, name: Level 1, code: null, iconUrl: https://c.example/305.png, "
                           "inBookshelf: null)"));
}

}  // namespace
}  // namespace lk
