// The TV release description: which releases count as valid, what reading
// refuses, and that a valid release survives a JSON round trip.
#include "features/tv_install/domain/entities/tv_release.h"

#include <gtest/gtest.h>

#include <functional>

namespace lk {
namespace {

const char kSha[] = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

Json artifactJson(const char* abi) {
  return {{"abi", abi},
          {"url", std::string("https://cdn.example.test/tv/") + abi + ".apk"},
          {"versionCode", 215},
          {"sizeBytes", 52428800},
          {"sha256", kSha}};
}

Json releaseJson() {
  return {{"packageName", "com.tavikora.tv"},
          {"versionName", "2.1.5"},
          {"minSdk", 21},
          {"artifacts", Json::array({artifactJson("arm64-v8a"), artifactJson("armeabi-v7a")})}};
}

TEST(TvReleaseTest, ParsingAcceptsOnlyValidReleases) {
  struct Case {
    const char* name;
    std::function<void(Json&)> change;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"as sent", [](Json&) {}, true},
      {"size at the limit", [](Json& j) { j["artifacts"][0]["sizeBytes"] = 262144000; }, true},
      {"two artifacts for one abi", [](Json& j) { j["artifacts"][1]["abi"] = "arm64-v8a"; }, false},
      {"unknown abi", [](Json& j) { j["artifacts"][0]["abi"] = "mips"; }, false},
      {"upper-case sha", [](Json& j) { j["artifacts"][0]["sha256"] = std::string(kSha).replace(0, 1, "A"); }, false},
      {"short sha", [](Json& j) { j["artifacts"][0]["sha256"] = "abc"; }, false},
      {"sha with a last line feed", [](Json& j) { j["artifacts"][0]["sha256"] = std::string(kSha) + "\n"; }, false},
      {"plain http", [](Json& j) { j["artifacts"][0]["url"] = "http://cdn.example.test/a.apk"; }, false},
      {"user info", [](Json& j) { j["artifacts"][0]["url"] = "https://u:p@cdn.example.test/a.apk"; }, false},
      {"fragment", [](Json& j) { j["artifacts"][0]["url"] = "https://cdn.example.test/a.apk#x"; }, false},
      {"no host", [](Json& j) { j["artifacts"][0]["url"] = "https:///a.apk"; }, false},
      {"size one above the limit", [](Json& j) { j["artifacts"][0]["sizeBytes"] = 262144001; }, false},
      {"minSdk as 21.0", [](Json& j) { j["minSdk"] = 21.0; }, false},
      {"minSdk as text", [](Json& j) { j["minSdk"] = "21"; }, false},
      {"minSdk zero", [](Json& j) { j["minSdk"] = 0; }, false},
      {"versionCode negative", [](Json& j) { j["artifacts"][0]["versionCode"] = -1; }, false},
      {"no artifacts key", [](Json& j) { j.erase("artifacts"); }, false},
      {"empty artifacts", [](Json& j) { j["artifacts"] = Json::array(); }, false},
      {"artifact not an object", [](Json& j) { j["artifacts"][0] = "x"; }, false},
      {"package with one part", [](Json& j) { j["packageName"] = "tavikora"; }, false},
      {"package part starting with a digit", [](Json& j) { j["packageName"] = "com.9tv"; }, false},
      {"package with a last line feed", [](Json& j) { j["packageName"] = "com.tavikora.tv\n"; }, false},
      {"empty version name", [](Json& j) { j["versionName"] = ""; }, false},
      {"version name a number", [](Json& j) { j["versionName"] = 2; }, false},
  };
  for (const Case& c : cases) {
    Json json = releaseJson();
    c.change(json);
    EXPECT_EQ(parseTvRelease(json).has_value(), c.valid) << c.name;
  }
  EXPECT_FALSE(parseTvRelease(Json::array({releaseJson()})).has_value());
  EXPECT_FALSE(parseTvRelease(Json("release")).has_value());
  EXPECT_FALSE(parseTvRelease(nullptr).has_value());
}

TEST(TvReleaseTest, ValidReleaseRoundTripsThroughJson) {
  const std::optional<TvRelease> release = parseTvRelease(releaseJson());
  ASSERT_TRUE(release.has_value());
  EXPECT_EQ(release->artifacts.size(), 2u);
  EXPECT_EQ(release->toJson(), releaseJson());
  EXPECT_EQ(parseTvRelease(release->toJson()), release);
  EXPECT_EQ(qHash(*parseTvRelease(release->toJson())), qHash(*release));
  EXPECT_TRUE(release->toString().startsWith(QStringLiteral("TvRelease(packageName: com.tavikora.tv, versionName: 2.1.5, minSdk: 21, artifacts: [TvApkArtifact(abi: arm64-v8a")));
}

}  // namespace
}  // namespace lk
