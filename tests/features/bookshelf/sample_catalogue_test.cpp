// The fake service's sample catalogue is consistent: every listed resource
// exists and has a cover, pages add up, and the shelf really changes.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/http/http_client.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/bookshelf_catalogue.h"
#include "tests/support/fake_service/sample/sample_cover.h"
#include "tests/support/test_helpers.h"

namespace lk::test {
namespace {

const QString kBase = QStringLiteral("http://127.0.0.1:1");

TEST(SampleCatalogueTest, EveryListedResourceExistsAndEveryPageAddsUp) {
  const BookshelfCatalogue catalogue;
  for (const auto& category : catalogue.categories()) {
    SCOPED_TRACE(category.code.toStdString());
    for (const auto& k : category.items) EXPECT_NE(catalogue.find(k), nullptr) << k.toStdString();
    for (const auto& sub : category.subCategories) {
      for (const auto& k : sub.items) EXPECT_NE(catalogue.find(k), nullptr) << k.toStdString();
      const auto answer = catalogue.categoryDetail(category.code, 1, 100, sub.id, kBase);
      ASSERT_TRUE(answer.has_value());
      EXPECT_EQ((*answer)["bookList"]["items"].size(), sub.items.size());
    }
    const auto first = catalogue.categoryDetail(category.code, 1, 5, std::nullopt, kBase);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ((*first)["bookList"]["total"], category.items.size());
    EXPECT_EQ((*first)["bookList"]["hasMore"], category.items.size() > 5);
    EXPECT_TRUE(catalogue.imageTitle(QStringLiteral("category_") + category.code).has_value());
  }
  EXPECT_FALSE(catalogue.categoryDetail(QStringLiteral("nope"), 1, 10, std::nullopt, kBase).has_value());

  for (const char* language : {"picture_book", "picture_chinese_book"}) {
    const auto answer = catalogue.pictureBookCatalog(QString::fromLatin1(language), kBase);
    EXPECT_GT(answer["items"].size(), 0u);
    for (const auto& item : answer["items"]) {
      const auto info = catalogue.resourceInfo(item["resourceId"].get<qint64>(),
                                               QString::fromStdString(item["resourceType"].get<std::string>()), kBase);
      EXPECT_TRUE(info.has_value());
    }
  }
}

TEST(SampleCatalogueTest, GroupPagesJoinTheirAlbumsAndCoversResolve) {
  const BookshelfCatalogue catalogue;
  const auto group = catalogue.albumBooks(std::nullopt, 301, QStringLiteral("picture_book_album"), 1, 30, kBase);
  ASSERT_TRUE(group.has_value());
  EXPECT_EQ((*group)["total"], 12);
  const auto album = catalogue.albumBooks(202, std::nullopt, QStringLiteral("picture_book_album"), 2, 4, kBase);
  ASSERT_TRUE(album.has_value());
  EXPECT_EQ((*album)["items"].size(), 2u);
  EXPECT_FALSE((*album)["hasMore"].get<bool>());
  EXPECT_EQ(catalogue.imageTitle(QStringLiteral("picture_book_1001")), QStringLiteral("Sam and the Red Kite"));
  EXPECT_FALSE(catalogue.imageTitle(QStringLiteral("picture_book_9")).has_value());

  const QByteArray png = SampleCover::png(QStringLiteral("picture_book_1001"), QStringLiteral("Sam"), QSize(150, 200));
  const QImage image = QImage::fromData(png, "PNG");
  EXPECT_EQ(image.size(), QSize(150, 200));
}

TEST(SampleCatalogueTest, AddAndRemoveChangeTheShelfNewestFirst) {
  BookshelfCatalogue catalogue;
  EXPECT_FALSE(catalogue.inShelf(QStringLiteral("video_album"), 502));
  EXPECT_TRUE(catalogue.addToShelf(QStringLiteral("video_album"), 502));
  EXPECT_TRUE(catalogue.addToShelf(QStringLiteral("video_album"), 502));
  EXPECT_FALSE(catalogue.addToShelf(QStringLiteral("video_album"), 999));
  auto list = catalogue.shelfList(1, 20, kBase);
  EXPECT_EQ(list["content"][0]["id"], 502);
  EXPECT_TRUE(list["content"][0]["isNew"].get<bool>());
  EXPECT_EQ(list["total"], 24);
  EXPECT_TRUE(catalogue.removeFromShelf(QStringLiteral("video_album"), 502));
  EXPECT_FALSE(catalogue.inShelf(QStringLiteral("video_album"), 502));
  EXPECT_EQ(catalogue.shelfList(1, 20, kBase)["total"], 23);
}

TEST(SampleCatalogueTest, TheFakeServiceServesTheCoversAndPagesItsAnswersName) {
  FakeService service;
  ASSERT_TRUE(service.start());
  BaseOptions options;
  options.baseUrl = service.baseUrl();
  HttpClient client(options);

  const auto answer =
      await(client.post(QStringLiteral("/v2/resource/getCategoryDetail"),
                        nlohmann::ordered_json{{"resourceType", "picture_book"}, {"pageNo", 1}, {"pageSize", 10}}));
  const auto& result = answer.json()["result"];
  const QString cover = QString::fromStdString(result["bookList"]["items"][0]["coverUrl"].get<std::string>());
  const QString icon = QString::fromStdString(result["categoryInfo"]["iconUrl"].get<std::string>());
  EXPECT_TRUE(cover.startsWith(service.baseUrl() + "/sample/covers/")) << cover.toStdString();

  RequestOptions bytes;
  bytes.responseType = ResponseType::Bytes;
  const auto png = await(client.get(cover, bytes));
  EXPECT_EQ(png.headers.value("Content-Type"), "image/png");
  EXPECT_EQ(QImage::fromData(png.bytes(), "PNG").size(), QSize(300, 400));
  EXPECT_EQ(QImage::fromData(await(client.get(icon, bytes)).bytes(), "PNG").size(), QSize(96, 96));

  try {
    await(client.get(QStringLiteral("/sample/covers/picture_book_1.png"), bytes));
    ADD_FAILURE() << "an unknown cover was served";
  } catch (const HttpException& e) {
    EXPECT_EQ(e.response()->statusCode, 404);
  }

  const auto jumpOut = await(
      client.post(QStringLiteral("/v2/resource/getCategoryDetail"),
                  nlohmann::ordered_json{
                      {"resourceType", "picture_book"}, {"pageNo", 1}, {"pageSize", 10}, {"subCategoryId", 103}}));
  const auto& guide = jumpOut.json()["result"]["bookList"]["items"][0];
  EXPECT_EQ(guide["jumpType"], "jumpOut");
  RequestOptions text;
  text.responseType = ResponseType::Text;
  const auto page = await(client.get(QString::fromStdString(guide["jumpInfo"]["jumpUrl"].get<std::string>()), text));
  EXPECT_TRUE(page.text().contains(QStringLiteral("家长阅读指南")));
}

}  // namespace
}  // namespace lk::test
