// The learning records' repository against the fake service over loopback:
// what it asks for, how leniently the replies read and what each refusal or
// unreadable reply gives.
#include "features/study_circle/data/repositories/study_circle_repository_impl.h"

#include <gtest/gtest.h>

#include "core/error/exceptions.h"
#include "core/network/dio_client.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/repository_outcome.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

using test::await;
using test::discard;
using test::envelope;
using test::FakeRequest;
using test::FakeResponse;
using test::Outcome;
using test::outcomeOf;

class StudyCircleRepositoryTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    await(TokenStorageService::saveToken(QStringLiteral("tok-1")));
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    repository = std::make_unique<StudyCircleRepositoryImpl>(StudyCircleApi(*client));
  }
  void TearDown() override {
    repository.reset();
    client.reset();
    credentials.reset();
    DataDirTest::TearDown();
  }
  void answer(const QString& path, const Json& body) {
    fake.overrideRoute(QStringLiteral("GET"), path, [body](const FakeRequest&) { return FakeResponse::json(body); });
  }

  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::unique_ptr<StudyCircleRepositoryImpl> repository;
};

TEST_F(StudyCircleRepositoryTest, RequestsCarryTheMonthAndPage) {
  await(repository->getStatistics(QStringLiteral("2026-03")));
  EXPECT_EQ(fake.lastRequest()->path, QStringLiteral("/v2/learning/statistics"));
  EXPECT_EQ(fake.lastRequest()->query, (QList<QPair<QString, QString>>{{"queryMonth", "2026-03"}}));
  const LearningHistoryPage page = await(repository->getHistory(3, 20));
  EXPECT_EQ(fake.lastRequest()->query, (QList<QPair<QString, QString>>{{"page", "3"}, {"pageSize", "20"}}));
  EXPECT_EQ(page.items.size(), 5u);
  EXPECT_EQ(page.total, 45);
}

TEST_F(StudyCircleRepositoryTest, RepliesReadLeniently) {
  // No summary: zeros and an empty map, every row still converted; week and month maps never reach the entity.
  Json row = {{"day", 5.9}, {"month", 3}, {"year", 2026}, {"date", "2026-03-05"}, {"learningDuration", 90.5},
              {"completeCount", nullptr}, {"durationStats", {{"listen", 30}, {"odd", "x"}}}, {"extraInfo", "e"}};
  answer(QStringLiteral("/v2/learning/statistics"),
         envelope(true, 200, "ok", {{"statisticsList", Json::array({row, Json::object()})}}));
  LearningStatistics statistics = await(repository->getStatistics(QStringLiteral("2026-03")));
  EXPECT_EQ(statistics.summary, LearningStatsSummary{});
  ASSERT_EQ(statistics.dailyList.size(), 2u);
  EXPECT_EQ(statistics.dailyList[0].day, 5);
  EXPECT_EQ(statistics.dailyList[0].learningDuration, 90);
  EXPECT_EQ(statistics.dailyList[0].completeCount, 0);
  EXPECT_EQ(statistics.dailyList[0].durationStats, (Json{{"listen", 30}, {"odd", "x"}}));
  EXPECT_EQ(statistics.dailyList[1], LearningStatsDay{});

  answer(QStringLiteral("/v2/learning/statistics"),
         envelope(true, 200, "ok",
                  {{"summaryInfo", {{"today", 61.7}, {"todayCount", 2}, {"todayDurationStats", {{"listen", 61}}},
                                    {"currentWeekDurationStats", {{"listen", 999}}}}}}));
  statistics = await(repository->getStatistics(QStringLiteral("2026-03")));
  EXPECT_EQ(statistics.summary.today, 61);
  EXPECT_EQ(statistics.summary.todayCount, 2);
  EXPECT_EQ(statistics.toJson()["summary"].dump(),
            R"({"today":61,"currentWeek":0,"currentMonth":0,"todayCount":2,"currentWeekCount":0,"currentMonthCount":0,)"
            R"("followReadCount":0,"followReadDuration":0,"todayDurationStats":{"listen":61}})");

  // History: ids stay absent rather than 0; an empty payload is no rows and a total of 0.
  answer(QStringLiteral("/v2/learning/history"),
         envelope(true, 200, "ok", {{"content", Json::array({{{"title", "t"}, {"learningDuration", 12.9}}})}, {"totalElements", 7}}));
  LearningHistoryPage page = await(repository->getHistory(1, 20));
  ASSERT_EQ(page.items.size(), 1u);
  EXPECT_EQ(page.items[0].resourceId, std::nullopt);
  EXPECT_EQ(page.items[0].albumId, std::nullopt);
  EXPECT_EQ(page.items[0].learningDuration, 12);
  EXPECT_EQ(page.items[0].toJson()["resourceId"], Json(nullptr));
  EXPECT_EQ(page.total, 7);
  answer(QStringLiteral("/v2/learning/history"), envelope(true, 200, "ok", Json::object()));
  EXPECT_EQ(await(repository->getHistory(1, 20)), LearningHistoryPage{});
}

TEST_F(StudyCircleRepositoryTest, RefusalsAndUnreadableRepliesFail) {
  struct Case {
    const char* name;
    QString path;
    Json body;
    Outcome expected;
  };
  const QString stats = QStringLiteral("/v2/learning/statistics");
  const QString history = QStringLiteral("/v2/learning/history");
  const Case cases[] = {
      {"statistics without result", stats, envelope(true, 200, "无数据", nullptr), {"exception", "获取学习统计失败: 无数据"}},
      {"statistics refused", stats, envelope(false, 200, "未开通", Json::object()), {"exception", "获取学习统计失败: 未开通"}},
      {"history refused", history, envelope(false, 500, "繁忙", Json::object()), {"exception", "获取学习历史失败: 繁忙"}},
      {"history without result", history, envelope(true, 200, "", nullptr), {"exception", "获取学习历史失败: "}},
      {"content not a list", history, envelope(true, 200, "ok", {{"content", Json::object()}}), {"read", "result.content"}},
      {"title a number", history, envelope(true, 200, "ok", {{"content", Json::array({{{"title", 3}}})}}),
       {"read", "result.content[0].title"}},
      {"stats map a list", stats, envelope(true, 200, "ok", {{"statisticsList", Json::array({{{"durationStats", Json::array()}}})}}),
       {"read", "result.statisticsList[0].durationStats"}},
      {"empty body", stats, nullptr, {"read", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer(c.path, c.body);
    const Outcome outcome = c.path == stats ? outcomeOf(discard(repository->getStatistics(QStringLiteral("2026-03"))))
                                            : outcomeOf(discard(repository->getHistory(1, 20)));
    EXPECT_EQ(outcome, c.expected);
  }
}

}  // namespace
}  // namespace lk
