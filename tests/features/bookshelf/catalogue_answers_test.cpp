// Reading the catalogue answers: required keys, defaults, truncated numbers,
// wrong kinds failing the whole answer, and the conversion to the resource records.
#include <gtest/gtest.h>

#include <functional>

#include "features/bookshelf/data/models/album_books_response_dto.h"
#include "features/bookshelf/data/models/category_detail_response_dto.h"
#include "features/bookshelf/data/models/picture_library_catalog_response_dto.h"
#include "features/bookshelf/data/models/resource_info_response_dto.h"

namespace lk {
namespace {

Json doc(const char* text) { return parseJson(QByteArray(text)); }

template <typename Dto>
Dto readAnswer(const char* text) {
  const Json d = doc(text);
  return Dto::fromJson(JsonReader(d));
}

struct FailingAnswer {
  const char* name;
  std::function<void(const JsonReader&)> read;
  const char* json;
  const char* path;  // where the reader stops
};

template <typename Dto>
std::function<void(const JsonReader&)> reader() {
  return [](const JsonReader& r) { Dto::fromJson(r); };
}

TEST(CatalogueAnswersTest, AMissingOrMistypedRequiredValueFailsTheWholeAnswer) {
  const FailingAnswer cases[] = {
      {"album without hasMore", reader<AlbumBooksResponseDto>(), R"({"pageNo":1,"pageSize":30,"total":0})", "hasMore"},
      {"album pageNo as text", reader<AlbumBooksResponseDto>(),
       R"({"pageNo":"1","pageSize":30,"total":0,"hasMore":false})", "pageNo"},
      {"album items as object", reader<AlbumBooksResponseDto>(),
       R"({"pageNo":1,"pageSize":30,"total":0,"hasMore":false,"items":{}})", "items"},
      {"album item without title", reader<AlbumBooksResponseDto>(),
       R"({"pageNo":1,"pageSize":30,"total":1,"hasMore":false,"items":[{"id":1,"resourceType":"picture_book"}]})",
       "items[0].title"},
      {"album item jumpInfo without jumpUrl", reader<AlbumBooksResponseDto>(),
       R"({"pageNo":1,"pageSize":30,"total":1,"hasMore":false,"items":[{"id":1,"resourceType":"picture_book",
          "title":"t","jumpInfo":{"needAuth":true}}]})",
       "items[0].jumpInfo.jumpUrl"},
      {"resource info without resourceInfo", reader<ResourceInfoResponseDto>(), R"({"albumList":[]})", "resourceInfo"},
      {"sub album with text shelf flag", reader<ResourceInfoResponseDto>(),
       R"({"resourceInfo":{"id":1,"name":"n"},"albumList":[{"id":2,"name":"a","inBookshelf":"yes"}]})",
       "albumList[0].inBookshelf"},
      {"category without categoryInfo", reader<CategoryDetailResponseDto>(), R"({"subCategoryList":[]})",
       "categoryInfo"},
      {"sub category with null code", reader<CategoryDetailResponseDto>(),
       R"({"categoryInfo":{"id":1,"categoryCode":"c","categoryName":"n"},
          "subCategoryList":[{"id":2,"categoryCode":null,"categoryName":"s"}]})",
       "subCategoryList[0].categoryCode"},
      {"nested child without id", reader<CategoryDetailResponseDto>(),
       R"({"categoryInfo":{"id":1,"categoryCode":"c","categoryName":"n"},
          "bookList":{"items":[{"id":1,"resourceType":"picture_book_group","title":"g",
                                "children":[{"resourceType":"picture_book_album","title":"a"}]}]}})",
       "bookList.items[0].children[0].id"},
      {"bookList total as text", reader<CategoryDetailResponseDto>(),
       R"({"categoryInfo":{"id":1,"categoryCode":"c","categoryName":"n"},"bookList":{"total":"3"}})", "bookList.total"},
      {"catalogue without items", reader<PictureLibraryCatalogResponseDto>(), R"({"total":0})", "items"},
      {"catalogue without total", reader<PictureLibraryCatalogResponseDto>(), R"({"items":[]})", "total"},
      {"catalogue item id as text", reader<PictureLibraryCatalogResponseDto>(),
       R"({"items":[{"resourceId":"5","resourceType":"picture_book_group","title":"g"}],"total":1})",
       "items[0].resourceId"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Json d = doc(c.json);
    try {
      c.read(JsonReader(d));
      ADD_FAILURE() << "read succeeded";
    } catch (const JsonReadError& e) {
      EXPECT_EQ(e.path(), c.path) << e.what();
    }
  }
}

TEST(CatalogueAnswersTest, AlbumPageReadsTruncatedNumbersAndConvertsItems) {
  const auto dto = readAnswer<AlbumBooksResponseDto>(R"({"pageNo":3.0,"pageSize":30.9,"total":61,"hasMore":true,"items":[
      {"id":12,"resourceType":"picture_book","title":"Cat","sortNum":2,"readCount":4.0},
      {"id":13,"resourceType":"picture_book","resourceTypeName":"绘本","title":"Dog","coverUrl":"https://c/13.png",
       "description":"d","author":"a","authorIcon":"https://c/a.png","jumpType":"jumpOut",
       "jumpInfo":{"jumpUrl":"https://w/","jumpTitle":"页"}}]})");
  EXPECT_EQ(dto.pageNo, 3);
  EXPECT_EQ(dto.pageSize, 30);
  ASSERT_EQ(dto.items.size(), 2u);

  Book cat;
  cat.id = 12;
  cat.title = QStringLiteral("Cat");
  cat.resourceType = QStringLiteral("picture_book");
  cat.readCount = 4;
  EXPECT_EQ(dto.items[0].toEntity(), cat);  // no cover: "", no jumpType: "native", never new

  const Book dog = dto.items[1].toEntity();
  EXPECT_EQ(dog.cover, QStringLiteral("https://c/13.png"));
  EXPECT_EQ(dog.resourceTypeDesc, QStringLiteral("绘本"));
  EXPECT_EQ(dog.jumpType, QStringLiteral("jumpOut"));
  EXPECT_EQ(dog.jumpInfo, (JumpInfo{QStringLiteral("https://w/"), false, QStringLiteral("页")}));
  EXPECT_EQ(dog.readCount, std::nullopt);

  const auto empty =
      readAnswer<AlbumBooksResponseDto>(R"({"pageNo":2,"pageSize":30,"total":31,"hasMore":false,"items":null})");
  EXPECT_TRUE(empty.items.empty());
  EXPECT_EQ(empty.total, 31);
}

TEST(CatalogueAnswersTest, CategoryWithoutBookListIsTheEmptyPageAndChildrenKeepTheirShape) {
  for (const char* text : {R"({"categoryInfo":{"id":1,"categoryCode":"picture_book","categoryName":"绘本"}})",
                           R"({"categoryInfo":{"id":1,"categoryCode":"picture_book","categoryName":"绘本"},
                               "subCategoryList":null,"bookList":null})"}) {
    const auto dto = readAnswer<CategoryDetailResponseDto>(text);
    EXPECT_EQ(dto.bookList, BookListDto{});
    EXPECT_EQ(dto.bookList.pageNo, 1);
    EXPECT_EQ(dto.bookList.pageSize, 20);
    EXPECT_EQ(dto.bookList.total, 0);
    EXPECT_FALSE(dto.bookList.hasMore);
    EXPECT_TRUE(dto.subCategoryList.empty());
  }

  const auto dto = readAnswer<CategoryDetailResponseDto>(R"({"categoryInfo":{"id":1,"categoryCode":"c","categoryName":"n"},
      "subCategoryList":[{"id":21,"categoryCode":"level_a","categoryName":"A级","iconUrl":"https://i/21.png","sortNum":1}],
      "bookList":{"items":[{"id":1,"resourceType":"picture_book_group","title":"g","groupId":1,"children":[
          {"id":2,"resourceType":"picture_book_album","title":"a1","children":[
              {"id":3,"resourceType":"picture_book","title":"b1","children":[
                  {"id":4,"resourceType":"picture_book","title":"leaf"}]},
              {"id":5,"resourceType":"picture_book","title":"b2"}]},
          {"id":6,"resourceType":"picture_book_album","title":"a2"}]}]}})");
  EXPECT_EQ(dto.subCategoryList[0].toEntity(),
            (BookSubCategory{QStringLiteral("21"), QStringLiteral("A级"), QStringLiteral("level_a"),
                             QStringLiteral("https://i/21.png"), std::nullopt}));

  const Book group = dto.bookList.items[0].toEntity();
  std::function<QString(const Book&)> shape = [&](const Book& b) {
    QString s = QString::number(b.id);
    if (!b.children.empty()) {
      QStringList kids;
      for (const auto& c : b.children) kids << shape(c);
      s += QLatin1Char('(') + kids.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return s;
  };
  EXPECT_EQ(shape(group), QStringLiteral("1(2(3(4),5),6)"));
  EXPECT_EQ(group.readCount, std::nullopt);
}

TEST(CatalogueAnswersTest, SubAlbumsTakeTheDecimalIdAndCoverAndKeepAnUnknownShelfStatusAbsent) {
  const auto dto = readAnswer<ResourceInfoResponseDto>(R"({"resourceInfo":{"id":9,"name":"Group","author":"A"},
      "albumList":[{"id":305,"name":"L1","coverUrl":"https://c/305.png","inBookshelf":true,"sortNum":1},
                   {"id":306,"name":"L2"}]})");
  EXPECT_EQ(dto.resourceInfo.inBookshelf, std::nullopt);
  EXPECT_EQ(dto.albumList[0].toSubAlbum(), (BookSubCategory{QStringLiteral("305"), QStringLiteral("L1"), std::nullopt,
                                                            QStringLiteral("https://c/305.png"), true}));
  EXPECT_EQ(dto.albumList[1].toSubAlbum().inBookshelf, std::nullopt);
}

TEST(CatalogueAnswersTest, JsonWriterUsesTheReaderKeysInOrderAndReadsBack) {
  const char* text = R"({"categoryInfo":{"id":1,"categoryCode":"c","categoryName":"n","iconUrl":null},)"
                     R"("subCategoryList":[],"bookList":{"pageNo":2,"pageSize":20,"total":0,"hasMore":false,)"
                     R"("items":[{"id":1,"resourceType":"video_album","resourceTypeName":null,"title":"t",)"
                     R"("coverUrl":null,"description":null,"author":null,"authorIcon":null,"sortNum":null,)"
                     R"("groupId":null,"albumId":7,"jumpType":"native","jumpInfo":{"jumpUrl":"u","needAuth":false,)"
                     R"("jumpTitle":null},"children":[]}]}})";
  const auto dto = readAnswer<CategoryDetailResponseDto>(text);
  EXPECT_EQ(dto.toJson().dump(), std::string(text));
  EXPECT_EQ(CategoryDetailResponseDto::fromJson(JsonReader(dto.toJson())), dto);

  const auto catalogue = readAnswer<PictureLibraryCatalogResponseDto>(
      R"({"items":[{"resourceId":5,"resourceType":"picture_book_group","title":"g"}],"total":1})");
  EXPECT_EQ(
      catalogue.toJson().dump(),
      R"({"items":[{"resourceId":5,"resourceType":"picture_book_group","title":"g","coverUrl":null}],"total":1})");
  EXPECT_TRUE(catalogue.items[0].toEntity().isGroup());
  EXPECT_EQ(catalogue.items[0].toEntity().identityKey(), QStringLiteral("picture_book_group:5"));
}

}  // namespace
}  // namespace lk
