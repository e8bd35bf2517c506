// The banner answer format: strict reading, truncation of the order number and
// the JSON written back to the cache.
#include <gtest/gtest.h>

#include "features/bookshelf/data/models/banner_list_response.h"

namespace lk {
namespace {

Json bannerJson(const char* id = "1") {
  return {{"id", id},
          {"title", "暑期共读"},
          {"subtitle", "每天十分钟"},
          {"imageUrl", "https://cdn.example.com/b1.png"},
          {"tag", "活动"},
          {"tagColor", "green"},
          {"linkType", "native"},
          {"linkValue", "/album-detail?id=5"},
          {"sortOrder", 2.9}};
}

TEST(BannerCodecTest, ReadsBannersInOrderAndTruncatesTheOrderNumber) {
  Json second = bannerJson("2");
  second["sortOrder"] = -2.9;
  const Json answer = {{"banners", Json::array({bannerJson(), second})}};
  const auto response = BannerListResponse::fromJson(JsonReader(answer));
  ASSERT_EQ(response.banners.size(), 2u);
  EXPECT_EQ(response.banners[0].sortOrder, 2);
  EXPECT_EQ(response.banners[1].sortOrder, -2);
  EXPECT_EQ(response.banners[1].id, "2");

  const BannerItem item = response.banners[0].toEntity();
  EXPECT_EQ(item, (BannerItem{"1", "暑期共读", "每天十分钟", "https://cdn.example.com/b1.png", "活动", "green",
                              "native", "/album-detail?id=5", 2}));
  // Written back with the same keys, in order, the number as an integer.
  EXPECT_EQ(dumpJson(response.banners[0].toJson()).toStdString(),
            R"({"id":"1","title":"暑期共读","subtitle":"每天十分钟","imageUrl":"https://cdn.example.com/b1.png",)"
            R"("tag":"活动","tagColor":"green","linkType":"native","linkValue":"/album-detail?id=5","sortOrder":2})");
  EXPECT_EQ(BannerListResponse::fromJson(JsonReader(response.toJson())), response);
}

TEST(BannerCodecTest, AnyBrokenBannerFailsTheWholeAnswer) {
  const std::vector<std::pair<const char*, std::function<void(Json&)>>> cases = {
      {"no tag", [](Json& b) { b.erase("tag"); }},         {"null title", [](Json& b) { b["title"] = nullptr; }},
      {"numeric id", [](Json& b) { b["id"] = 1; }},        {"order as text", [](Json& b) { b["sortOrder"] = "1"; }},
      {"no order", [](Json& b) { b.erase("sortOrder"); }},
  };
  for (const auto& [name, change] : cases) {
    Json broken = bannerJson("2");
    change(broken);
    const Json answer = {{"banners", Json::array({bannerJson(), broken})}};
    EXPECT_THROW(BannerListResponse::fromJson(JsonReader(answer)), JsonReadError) << name;
  }
  const Json noList = {{"banners", nullptr}};
  EXPECT_THROW(BannerListResponse::fromJson(JsonReader(noList)), JsonReadError);
  const Json notAnObject = Json::array();
  EXPECT_THROW(BannerListResponse::fromJson(JsonReader(notAnObject)), JsonReadError);
}

}  // namespace
}  // namespace lk
