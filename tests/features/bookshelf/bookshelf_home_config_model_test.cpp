// The bookshelf home configuration values: scope hash, cache format and icon
// address normalisation.
#include <gtest/gtest.h>

#include "features/bookshelf/domain/entities/bookshelf_config_region.h"
#include "features/bookshelf/domain/entities/bookshelf_config_scope.h"
#include "features/bookshelf/domain/entities/bookshelf_home_config_result.h"
#include "features/bookshelf/domain/entities/bookshelf_home_entry.h"
#include "features/bookshelf/domain/entities/bookshelf_home_section.h"
#include "features/bookshelf/domain/exceptions/bookshelf_config_format_exception.h"

namespace lk {
namespace {

BookshelfConfigScope signedInScope() {
  return {QStringLiteral("prd:https://api.example.invalid/l-k-prd"),
          QStringLiteral("tavikora"),
          QStringLiteral("windows"),
          QStringLiteral("2.5.15"),
          BookshelfConfigScope::userScopeForToken(QStringLiteral("tok-123")),
          false};
}

TEST(BookshelfConfigScopeTest, HashMatchesKnownVectors) {
  // Digests computed independently over the compact JSON text of each scope.
  const auto scope = signedInScope();
  EXPECT_EQ(scope.userScope, "session:c8963414bf6c4c869eeac5f8a057c3dc574d422f1b108397b66f67bab3d2f981");
  EXPECT_EQ(scope.hash(), "5a1db7cf2d2e7df8c558467e80dacfd03687cec8a45e6008eceb2c335b771cb9");

  // Non-ASCII text is hashed as UTF-8, unescaped; an absent review mode is null.
  BookshelfConfigScope guest = scope;
  guest.environment = QStringLiteral("测试:http://127.0.0.1:8080");
  guest.userScope = BookshelfConfigScope::userScopeForToken(std::nullopt);
  guest.reviewMode = std::nullopt;
  EXPECT_EQ(QString::fromStdString(guest.toJson().dump()),
            QStringLiteral(R"({"environment":"测试:http://127.0.0.1:8080","brand":"tavikora",)"
                           R"("platform":"windows","appVersion":"2.5.15","userScope":"guest",)"
                           R"("reviewMode":null})"));
  EXPECT_EQ(guest.hash(), "852fb21f4b7eeb89683a82fa3c13804572f09d12b14f77223e3d77d4f006b38e");
}

TEST(BookshelfConfigScopeTest, UserScopeAndEquality) {
  EXPECT_EQ(BookshelfConfigScope::userScopeForToken(QString()), "guest");
  EXPECT_TRUE(signedInScope().isSignedIn());

  auto absent = signedInScope();
  absent.reviewMode = std::nullopt;
  EXPECT_NE(absent, signedInScope());
  EXPECT_NE(absent.hash(), signedInScope().hash());
  EXPECT_EQ(signedInScope().hash(), signedInScope().hash());
  EXPECT_EQ(qHash(signedInScope()), qHash(signedInScope()));
}

TEST(BookshelfHomeEntryTest, IconUrlNormalisation) {
  struct Case {
    Json value;
    std::optional<QString> expected;
  };
  const Case cases[] = {
      {"  https://cdn.example.com/a.png \t", QStringLiteral("https://cdn.example.com/a.png")},
      {"HTTP://cdn.example.com/a.png", QStringLiteral("HTTP://cdn.example.com/a.png")},
      {"ftp://cdn.example.com/a.png", std::nullopt},
      {"https:///a.png", std::nullopt},
      {"/local/a.png", std::nullopt},
      {"", std::nullopt},
      {42, std::nullopt},
      {nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normalizeBookshelfEntryIconUrl(c.value), c.expected) << c.value.dump();
  }
}

TEST(BookshelfConfigRegionTest, CacheFormatRoundTrip) {
  BookshelfHomeSection words;
  words.sectionKey = QStringLiteral("words");
  words.title = QStringLiteral("单词书");
  words.dataSourceType = QStringLiteral("word_book_categories");
  words.sortOrder = 3;
  words.categoryButtons = {{QStringLiteral("k1"), QStringLiteral("小学"), 4, 1, true}};
  words.moreCategoryId = 9;
  words.buttonLayout = QStringLiteral("grid");

  BookshelfConfigRegion<BookshelfHomeSection> region;
  region.status = BookshelfConfigStatus::networkError;
  region.acceptedStatus = BookshelfConfigStatus::enabled;
  region.items = {words};
  region.fromCache = true;
  region.error = QStringLiteral("暂时无法更新书架配置，请稍后重试");

  const Json json = region.toJson();
  EXPECT_EQ(json["status"], "networkError");
  EXPECT_EQ(json["items"][0]["categoryButtons"][0]["categoryId"], 4);
  EXPECT_EQ(BookshelfConfigRegion<BookshelfHomeSection>::fromJson(JsonReader(json)), region);
  EXPECT_EQ(BookshelfConfigRegion<BookshelfHomeSection>::fromJson(JsonReader(json)).toString(), region.toString());
}

TEST(BookshelfConfigRegionTest, CacheFormatDefaultsAndTruncation) {
  const auto region = BookshelfConfigRegion<BookshelfHomeEntry>::fromJson(JsonReader(Json::parse(R"({
    "acceptedStatus": null,
    "items": [{"entryKey": "a", "title": "A", "iconKey": "i", "sortOrder": 2.0,
               "iconUrl": " https://x.example/i.png "}]
  })")));
  EXPECT_EQ(region.status, BookshelfConfigStatus::missing);
  EXPECT_EQ(region.acceptedStatus, BookshelfConfigStatus::missing);
  EXPECT_FALSE(region.fromCache);
  ASSERT_EQ(region.items.size(), 1u);
  EXPECT_EQ(region.items[0].sortOrder, 2);
  EXPECT_TRUE(region.items[0].enabled);
  EXPECT_EQ(region.items[0].iconUrl, QStringLiteral("https://x.example/i.png"));

  const auto sections = BookshelfConfigRegion<BookshelfHomeSection>::fromJson(JsonReader(Json::parse(R"({
    "status": "enabled", "acceptedStatus": "enabled",
    "items": [{"sectionKey": "s", "title": "S", "dataSourceType": "category",
               "displayLimit": 25.7, "moreCategoryId": 3.9}]
  })")));
  ASSERT_EQ(sections.items.size(), 1u);
  EXPECT_EQ(sections.items[0].displayLimit, 25);  // truncated, not clamped
  EXPECT_EQ(sections.items[0].moreCategoryId, 3);
  EXPECT_EQ(sections.items[0].buttonLayout, "wrap");
  EXPECT_TRUE(sections.items[0].categoryButtons.empty());
}

TEST(BookshelfConfigRegionTest, UnreadableCacheContentIsRefused) {
  const char* refused[] = {
      R"({"status": "bogus"})",
      R"({"status": 3})",
      R"({"items": {}})",
      R"({"items": [{"entryKey": 1, "title": "A", "iconKey": "i"}]})",
      R"({"items": [{"entryKey": "a", "title": "A", "iconKey": "i", "sortOrder": "2"}]})",
      R"({"items": [{"entryKey": "a", "title": "A", "iconKey": "i", "enabled": "yes"}]})",
      R"({"fromCache": "no"})",
      R"([])",
  };
  for (const char* text : refused) {
    const Json json = Json::parse(text);
    EXPECT_THROW(BookshelfConfigRegion<BookshelfHomeEntry>::fromJson(JsonReader(json)), std::exception) << text;
  }
  // A button's category id is required in the cache format.
  const Json button = Json::parse(R"({"itemKey": "k", "title": "T"})");
  EXPECT_THROW(BookshelfWordBookCategoryButton::fromJson(JsonReader(button)), JsonReadError);
}

TEST(BookshelfHomeConfigResultTest, WritesScopeAndRegions) {
  BookshelfHomeConfigResult result{signedInScope(), {}, {}};
  const Json json = result.toJson();
  ASSERT_EQ(json.size(), 3u);
  EXPECT_EQ(json.begin().key(), "scope");
  EXPECT_EQ(json["scope"]["reviewMode"], false);
  EXPECT_EQ(json["entries"]["status"], "missing");
  EXPECT_TRUE(result.toString().startsWith("BookshelfHomeConfigResult(scope: BookshelfConfigScope("));
}

}  // namespace
}  // namespace lk
