// Choosing the resource-type entries of the remote configuration.
#include "features/app_config/data/models/app_config_item.h"
#include "features/app_config/domain/app_config_parser.h"
#include "platform/json/json_reader.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

using Json = nlohmann::ordered_json;

std::vector<std::string> labels(const std::vector<Json>& entries) {
  std::vector<std::string> result;
  for (const Json& entry : entries) result.push_back(entry.value("labelClass", ""));
  return result;
}

const Json kByVersion = Json::parse(R"({
  "2.5.15": [{"labelClass": "v1", "sortOrder": 2}, {"labelClass": "v2"}, {"labelClass": "v3", "sortOrder": 1}],
  "new_def": [{"labelClass": "d1"}],
  "2.6.0": "not a list"
})");

TEST(AppConfigParserTest, SelectsTheAppVersionElseTheFallbackKey) {
  EXPECT_EQ(labels(AppConfigParser::selectResourceTypes(kByVersion, QStringLiteral("2.5.15"))),
            (std::vector<std::string>{"v3", "v1", "v2"}))
      << "sorted by sortOrder, an absent one counting as 999";
  EXPECT_EQ(labels(AppConfigParser::selectResourceTypes(kByVersion, QStringLiteral("9.9.9"))),
            std::vector<std::string>{"d1"});
  EXPECT_EQ(labels(AppConfigParser::selectResourceTypes(kByVersion, QStringLiteral("2.6.0"))),
            std::vector<std::string>{"d1"})
      << "a version whose value is not a list falls back";
  EXPECT_EQ(labels(AppConfigParser::selectResourceTypes(kByVersion, std::nullopt)), std::vector<std::string>{"d1"})
      << "before initialize there is no version key";
  EXPECT_TRUE(AppConfigParser::selectResourceTypes(Json::parse(R"({"2.4.0": [{"labelClass": "x"}]})"),
                                                   QStringLiteral("2.5.15"))
                  .empty())
      << "only another version stored";
}

TEST(AppConfigParserTest, EqualOrdersKeepTheirStoredOrderAndABadEntryEmptiesTheResult) {
  const Json ties = Json::parse(R"({"new_def": [
      {"labelClass": "a", "sortOrder": 5}, {"labelClass": "b"}, {"labelClass": "c", "sortOrder": 5},
      {"labelClass": "d", "sortOrder": null}, {"labelClass": "e", "sortOrder": 999}]})");
  EXPECT_EQ(labels(AppConfigParser::selectResourceTypes(ties, std::nullopt)),
            (std::vector<std::string>{"a", "c", "b", "d", "e"}));

  for (const char* bad : {R"({"new_def": [{"sortOrder": 1.5}, {"sortOrder": 1}]})",
                          R"({"new_def": [{"sortOrder": "1"}]})", R"({"new_def": [{"sortOrder": 1}, 3]})"}) {
    EXPECT_TRUE(AppConfigParser::selectResourceTypes(Json::parse(bad), std::nullopt).empty()) << bad;
  }
}

TEST(AppConfigItemTest, ReadsStrictlyAndWritesTheSameKeys) {
  const AppConfigItem item = AppConfigItem::fromJson(
      Json::parse(R"({"id": 3.9, "k": "new_app_resource_type_config", "v": "{}", "createTime": null})"));
  EXPECT_EQ(item.id, 3);
  EXPECT_FALSE(item.createTime);
  EXPECT_FALSE(item.updateTime);
  EXPECT_EQ(item.toJson().dump(),
            R"({"id":3,"k":"new_app_resource_type_config","v":"{}","createTime":null,"updateTime":null})");
  EXPECT_EQ(AppConfigItem::fromJson(item.toJson()), item);
  EXPECT_EQ(item.toString(),
            "AppConfigItem(id: 3, k: new_app_resource_type_config, v: {}, createTime: null, updateTime: null)");

  for (const char* bad : {R"({"k": "a", "v": "b"})", R"({"id": 1, "k": "a", "v": 2})",
                          R"({"id": "1", "k": "a", "v": "b"})", R"({"id": 1, "k": null, "v": "b"})",
                          R"({"id": 1, "k": "a", "v": "b", "updateTime": 5})", R"([1])"}) {
    EXPECT_THROW(AppConfigItem::fromJson(Json::parse(bad)), JsonReadError) << bad;
  }
}

}  // namespace
}  // namespace lk
