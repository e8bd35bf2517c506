// The learning report against the fake service: one request with the items
// as a JSON array, keys in order, and a reply that is not examined.
#include "features/reading/data/services/learning_report_service.h"

#include "core/network/dio_client.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/repository_outcome.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::await;
using test::FakeRequest;
using test::FakeResponse;

class LearningReportServiceTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    service = std::make_unique<LearningReportService>(*client);
  }
  void TearDown() override {
    service.reset();
    client.reset();
    credentials.reset();
    DataDirTest::TearDown();
  }
  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::unique_ptr<LearningReportService> service;
};

TEST_F(LearningReportServiceTest, ItemsGoOutAsOneArrayInOrder) {
  std::vector<LearningReportItem> items{
      LearningReportItem::timeItem("picture_book", 1001, "read", 95, "reader_finish"),
      LearningReportItem::readAloudItem("picture_book", 1001, "follow_read", 3, 12, "读后打卡")};
  await(service->reportLearning(items));
  const auto request = fake.lastRequest(QStringLiteral("/v2/learning/report"));
  ASSERT_TRUE(request);
  EXPECT_EQ(fake.requestCount(QStringLiteral("/v2/learning/report")), 1);
  EXPECT_EQ(request->method, "POST");
  EXPECT_TRUE(request->query.isEmpty());
  EXPECT_EQ(request->json().dump(),
            R"([{"resourceType":"picture_book","resourceId":1001,"operateType":"read","learningDuration":95,)"
            R"("extraInfo":"{\"source\":\"reader_finish\"}"},)"
            R"({"resourceType":"picture_book","resourceId":1001,"operateType":"follow_read","followReadCount":3,)"
            R"("followReadDuration":12,"extraInfo":"{\"source\":\"读后打卡\"}"}])");
}

TEST_F(LearningReportServiceTest, TheReplyIsNotExaminedButClientErrorsReachTheCaller) {
  const std::vector<LearningReportItem> items{LearningReportItem::timeItem("song", 4001, "listen", 30, "player")};
  fake.overrideRoute(QStringLiteral("POST"), QStringLiteral("/v2/learning/report"),
                     [](const FakeRequest&) { return FakeResponse::fail(500, QStringLiteral("忙")); });
  EXPECT_NO_THROW(await(service->reportLearning(items)));

  fake.overrideRoute(QStringLiteral("POST"), QStringLiteral("/v2/learning/report"),
                     [](const FakeRequest&) { return FakeResponse::text(QStringLiteral("down"), 503); });
  EXPECT_EQ(test::outcomeOf(service->reportLearning(items)).kind, "http badResponse");

  fake.overrideRoute(QStringLiteral("POST"), QStringLiteral("/v2/learning/report"),
                     [](const FakeRequest&) { return FakeResponse::fail(4001, QStringLiteral("会员")); });
  EXPECT_EQ(test::outcomeOf(service->reportLearning(items)).text, "需要会员权限");
}

TEST_F(LearningReportServiceTest, TheSampleServiceKeepsWellFormedReportsAndRefusesOthers) {
  await(service->reportLearning({LearningReportItem::timeItem("video", 5001, "watch", 60, "video_player")}));
  const Json accepted = fake.lastRequest()->json();
  EXPECT_EQ(accepted.size(), 1u);

  HttpClient& raw = *client;
  auto badRequest = raw.post(QStringLiteral("/v2/learning/report"),
                             RequestBody::json(Json::parse(R"([{"resourceType":"video"}])")));
  const auto reply = await(std::move(badRequest));
  EXPECT_EQ(reply.json().at("success"), false);
}

}  // namespace
}  // namespace lk
