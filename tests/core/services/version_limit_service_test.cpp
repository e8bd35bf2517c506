// The version limit check against the fake service.
#include "core/services/version_limit_service.h"
#include "platform/http/http_client.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

using Json = nlohmann::ordered_json;
using test::await;
using test::FakeRequest;
using test::FakeResponse;

const QString kVersionLimitTestPath = QStringLiteral("/member/app/version/limit");

class VersionLimitServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VersionLimitService::resetForTesting();
    ASSERT_TRUE(service.start());
    client.options().baseUrl = service.baseUrl();
    client.options().receiveTimeout = std::chrono::milliseconds(2000);
  }

  void answer(const Json& body, int status = 200) {
    service.overrideRoute("GET", kVersionLimitTestPath, [body, status](const FakeRequest&) { return FakeResponse::json(body, status); });
  }

  bool check() { return await(VersionLimitService::check(client)); }

  test::FakeService service;
  HttpClient client;
};

TEST_F(VersionLimitServiceTest, TheSampleServiceAllowsEverythingButEarlyAnalytics) {
  EXPECT_TRUE(check());
  EXPECT_EQ(service.requestCount(kVersionLimitTestPath), 1);
  EXPECT_FALSE(VersionLimitService::isLimited());
  EXPECT_EQ(VersionLimitService::reviewMode(), false);
  EXPECT_FALSE(VersionLimitService::preInitAllowed());
  EXPECT_EQ(VersionLimitService::layoutSwitchAllowed(), true);
}

TEST_F(VersionLimitServiceTest, PreInitIsAllowedOnlyByTheBooleanTrue) {
  answer(Json::parse(R"({"code": 200, "result": {"isLimit": false, "preInit": true}})"));
  EXPECT_TRUE(check());
  EXPECT_TRUE(VersionLimitService::preInitAllowed());
  EXPECT_EQ(VersionLimitService::layoutSwitchAllowed(), true);

  answer(Json::parse(R"({"code": 200.0, "result": {"isLimit": true, "preInit": "true"}})"));
  EXPECT_FALSE(check()) << "restricted";
  EXPECT_TRUE(VersionLimitService::isLimited());
  EXPECT_EQ(VersionLimitService::reviewMode(), true);
  EXPECT_FALSE(VersionLimitService::preInitAllowed());
  EXPECT_EQ(VersionLimitService::layoutSwitchAllowed(), true) << "decided by the first check";
}

TEST_F(VersionLimitServiceTest, AFailedFirstCheckKeepsLayoutSwitchingOffForTheProcess) {
  answer(Json::parse(R"({"code": 200, "result": {"isLimit": "false"}})"));
  EXPECT_FALSE(check());
  EXPECT_EQ(VersionLimitService::layoutSwitchAllowed(), false);
  EXPECT_EQ(VersionLimitService::reviewMode(), std::nullopt) << "a failed check changes no flag";

  answer(Json::parse(R"({"code": 200, "result": {"isLimit": false, "preInit": true}})"));
  EXPECT_TRUE(check());
  EXPECT_TRUE(VersionLimitService::preInitAllowed());
  EXPECT_EQ(VersionLimitService::layoutSwitchAllowed(), false);
}

TEST_F(VersionLimitServiceTest, EveryOtherAnswerIsAFailedCheckThatLeavesTheFlags) {
  answer(Json::parse(R"({"code": 200, "result": {"isLimit": true, "preInit": true}})"));
  ASSERT_FALSE(check());
  ASSERT_TRUE(VersionLimitService::isLimited());

  const std::vector<Json> bodies = {
      Json::parse(R"({"code": 500, "result": {"isLimit": false}})"),
      Json::parse(R"({"code": "200", "result": {"isLimit": false}})"),
      Json::parse(R"({"code": 200, "result": null})"),
      Json::parse(R"({"code": 200, "result": [{"isLimit": false}]})"),
      Json::parse(R"({"code": 200, "result": {}})"),
      Json::parse(R"([200])"),
  };
  for (const Json& body : bodies) {
    answer(body);
    EXPECT_FALSE(check()) << body.dump();
    EXPECT_TRUE(VersionLimitService::isLimited()) << body.dump();
    EXPECT_TRUE(VersionLimitService::preInitAllowed()) << body.dump();
  }

  answer(Json::parse(R"({"code": 200, "result": {"isLimit": false}})"), 500);
  EXPECT_FALSE(check()) << "an error status";
  service.setFault(test::FakeFault::brokenJson());
  EXPECT_FALSE(check()) << "a broken body";
  service.clearFaults();
  client.options().baseUrl = QStringLiteral("http://127.0.0.1:1/l-k-prd");
  EXPECT_FALSE(check()) << "unreachable";
  EXPECT_TRUE(VersionLimitService::isLimited());
  EXPECT_EQ(VersionLimitService::reviewMode(), true);
}

}  // namespace
}  // namespace lk
