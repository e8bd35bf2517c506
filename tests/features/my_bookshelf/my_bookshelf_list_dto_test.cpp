// Reading the shelf list answer and converting its entries to Books.
#include <gtest/gtest.h>

#include "features/my_bookshelf/data/models/my_bookshelf_list_dto.h"

namespace lk {
namespace {

MyBookshelfListDto readList(const char* text) {
  const Json d = parseJson(QByteArray(text));
  return MyBookshelfListDto::fromJson(JsonReader(d));
}

TEST(MyBookshelfListDtoTest, EmptyContentGivesNoBooksAndTheDefaults) {
  const auto dto = readList(R"({"content":[]})");
  EXPECT_TRUE(dto.content.empty());
  EXPECT_FALSE(dto.hasMore);
  EXPECT_EQ(dto.pageNo, 1);
  EXPECT_EQ(dto.pageSize, 20);
  EXPECT_EQ(dto.total, 0);
}

TEST(MyBookshelfListDtoTest, FailsWithoutContentOrARequiredEntryKeyOrOnAWrongKind) {
  struct Case {
    const char* json;
    const char* path;
  } cases[] = {
      {R"({"hasMore":true})", "content"},
      {R"({"content":null})", "content"},
      {R"({"content":[{"id":1,"title":"t"}]})", "content[0].resourceType"},
      {R"({"content":[{"id":"1","title":"t","resourceType":"song_album"}]})", "content[0].id"},
      {R"({"content":[{"id":1,"title":"t","resourceType":"song_album","children":{}}]})", "content[0].children"},
      {R"({"content":[{"id":1,"title":"t","resourceType":"picture_book_group",)"
       R"("children":[{"id":2,"title":5,"resourceType":"picture_book_album"}]}]})",
       "content[0].children[0].title"},
      {R"({"content":[{"id":1,"title":"t","resourceType":"song_album","jumpInfo":{}}]})", "content[0].jumpInfo.jumpUrl"},
      {R"({"content":[],"hasMore":"true"})", "hasMore"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      readList(c.json);
      ADD_FAILURE() << "read succeeded";
    } catch (const JsonReadError& e) {
      EXPECT_EQ(e.path(), c.path) << e.what();
    }
  }
}

TEST(MyBookshelfListDtoTest, EntriesBecomeBooksKeepingNewFlagAndChildrenAtEveryDepth) {
  const auto dto = readList(R"({"pageNo":1.0,"hasMore":true,"content":[
      {"id":7,"title":"Songs","resourceType":"song_album","isNew":true},
      {"id":1,"title":"G","coverUrl":"https://c/1.png","resourceType":"picture_book_group","resourceTypeName":"绘本合集",
       "jumpInfo":{"jumpUrl":"https://w/"},"children":[
          {"id":2,"title":"A","resourceType":"picture_book_album","children":[
              {"id":3,"title":"B","resourceType":"picture_book"}]}]}]})");
  ASSERT_EQ(dto.content.size(), 2u);
  EXPECT_TRUE(dto.hasMore);

  Book songs;
  songs.id = 7;
  songs.title = QStringLiteral("Songs");
  songs.resourceType = QStringLiteral("song_album");
  songs.isNew = true;
  EXPECT_EQ(dto.content[0].toEntity(), songs);  // cover "", jumpType "native", no children, no read count

  const Book group = dto.content[1].toEntity();
  EXPECT_EQ(group.resourceTypeDesc, QStringLiteral("绘本合集"));
  EXPECT_EQ(group.jumpInfo, (JumpInfo{QStringLiteral("https://w/"), false, std::nullopt}));
  ASSERT_EQ(group.children.size(), 1u);
  ASSERT_EQ(group.children[0].children.size(), 1u);
  EXPECT_EQ(group.children[0].children[0].identityKey(), QStringLiteral("picture_book:3"));
  EXPECT_FALSE(group.children[0].isNew);

  EXPECT_EQ(MyBookshelfListDto::fromJson(JsonReader(dto.toJson())), dto);
}

}  // namespace
}  // namespace lk
