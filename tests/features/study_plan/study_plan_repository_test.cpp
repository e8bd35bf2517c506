// The study-plan service client and repository against the fake service over
// loopback: what each request carries, what each success gives, and what every
// refusal, unreadable reply and transport error ends with.
#include "core/network/dio_client.h"
#include "core/network/navigation_service.h"
#include "features/study_plan/data/repositories/study_plan_repository_impl.h"
#include "features/study_plan/domain/entities/study_plan_task_date.h"
#include "platform/router/router.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/repository_outcome.h"
#include "tests/support/stub_routes.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::await;
using test::discard;
using test::envelope;
using test::FakeFault;
using test::FakeRequest;
using test::FakeResponse;
using test::Outcome;
using test::outcomeOf;
using Query = QList<QPair<QString, QString>>;

class StudyPlanRepositoryTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    await(TokenStorageService::saveToken(QStringLiteral("tok-1")));
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    repository = std::make_shared<StudyPlanRepositoryImpl>(StudyPlanApi(*client));
    Router::Config config;
    config.routes = {test::stubRoute("/"), test::stubRoute("/daily-tasks"), test::stubRoute("/login")};
    router = std::make_unique<Router>(config);
    router->start();
    NavigationService::setRouter(router.get());
  }
  void TearDown() override {
    while (router->canPop()) router->pop(true);
    QCoreApplication::processEvents();
    NavigationService::setRouter(nullptr);
    router.reset();
    repository.reset();
    client.reset();
    credentials.reset();
    DataDirTest::TearDown();
  }
  void answer(const QString& method, const QString& path, const Json& body) {
    fake.overrideRoute(method, path, [body](const FakeRequest&) { return FakeResponse::json(body); });
  }
  QStringList stack() const {
    QStringList paths;
    for (const auto& entry : router->stack()) paths << entry->info.location;
    return paths;
  }

  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::shared_ptr<StudyPlanRepositoryImpl> repository;
  std::unique_ptr<Router> router;
};

TEST_F(StudyPlanRepositoryTest, EachOperationSendsItsRequest) {
  struct Case {
    const char* name;
    std::function<QCoro::Task<void>()> call;
    QString method;
    QString path;
    Query query;
    QByteArray body;
  };
  std::vector<PlanResourceSelection> albums = {{201, QStringLiteral("picture_book_album")}, {401, QStringLiteral("song_album")}};
  const Case cases[] = {
      {"public plans", [&] { return discard(repository->getPublicPlans(QString(), 2, 20)); }, "GET",
       "/v2/study-plan/public-plans", {{"displayType", ""}, {"pageNo", "2"}, {"pageSize", "20"}}, {}},
      {"my plans, defaults", [&] { return discard(repository->getMyPlans()); }, "GET", "/v2/study-plan/my-plans",
       {{"pageNo", "1"}, {"pageSize", "10"}}, {}},
      {"my plans by status", [&] { return discard(repository->getMyPlans(1, 10, QStringLiteral("active"))); }, "GET",
       "/v2/study-plan/my-plans", {{"status", "active"}, {"pageNo", "1"}, {"pageSize", "10"}}, {}},
      {"detail", [&] { return discard(repository->getPlanDetail(201, 2, 4)); }, "GET", "/v2/study-plan/detail/201",
       {{"pageNo", "2"}, {"pageSize", "4"}}, {}},
      {"join", [&] { return discard(repository->joinPlan(11)); }, "POST", "/v2/study-plan/join", {}, R"({"planId":11})"},
      {"create",
       [&] { return discard(repository->createPlan(QStringLiteral("我的计划"), albums, 3, QStringLiteral("1,2,4"),
                                                   QStringLiteral("Sequential"))); },
       "POST", "/v2/study-plan/create", {},
       R"({"planName":"我的计划","planResources":[{"albumId":201,"resourceType":"picture_book_album"},)"
       R"({"albumId":401,"resourceType":"song_album"}],"planItemsPerDay":3,"planReviewCounts":"1,2,4","albumArrangeMode":"Sequential"})"},
      {"delete", [&] { return repository->deletePlan(203); }, "DELETE", "/v2/study-plan/delete/203", {}, {}},
      {"daily tasks today", [&] { return discard(repository->getDailyTasks()); }, "GET", "/v2/study-plan/daily-tasks", {}, {}},
      {"daily tasks of a date", [&] { return discard(repository->getDailyTasks(QStringLiteral("2025-03-01"))); }, "GET",
       "/v2/study-plan/daily-tasks", {{"date", "2025-03-01"}}, {}},
      {"calendar", [&] { return discard(repository->getTaskCalendar(QStringLiteral("2025-02-24"))); }, "GET",
       "/v2/study-plan/task-calendar", {{"weekStartDate", "2025-02-24"}}, {}},
      {"overview", [&] { return discard(repository->getOverview()); }, "GET", "/v2/study-plan/overview", {}, {}},
      {"complete", [&] { return discard(repository->completeTask(2010011)); }, "POST", "/v2/study-plan/task/complete",
       {}, R"({"taskId":2010011})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake.clearLog();
    EXPECT_EQ(outcomeOf(c.call()), (Outcome{"ok", {}}));
    const std::optional<FakeRequest> request = fake.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, c.method);
    EXPECT_EQ(request->path, c.path);
    EXPECT_EQ(request->query, c.query);
    EXPECT_EQ(request->body, c.body);
    EXPECT_EQ(request->header(QStringLiteral("token")), QStringLiteral("tok-1"));
  }
}

TEST_F(StudyPlanRepositoryTest, TheSampleAnswersAndChangesWithJoinCreateDeleteAndComplete) {
  const PublicPlanPage featured = await(repository->getPublicPlans(QStringLiteral("featured"), 1, 50));
  ASSERT_EQ(featured.items.size(), 4u);
  EXPECT_EQ(featured.items[1].status, QStringLiteral("ended"));
  EXPECT_EQ(featured.items[2].status, QStringLiteral("upcoming"));
  EXPECT_FALSE(featured.items[0].participantAvatars.empty());
  const PublicPlanPage first = await(repository->getPublicPlans(QStringLiteral("recommend"), 1, 20));
  const PublicPlanPage second = await(repository->getPublicPlans(QStringLiteral("recommend"), 2, 20));
  EXPECT_TRUE(first.hasMore);
  EXPECT_FALSE(second.hasMore);
  EXPECT_EQ(second.items.front().planId, first.items.back().planId) << "one plan repeated across pages";

  const DailyTasksDataRef today = await(repository->getDailyTasks());
  ASSERT_TRUE(today->queryDate);
  ASSERT_GE(today->planGroups.size(), 2u);
  EXPECT_EQ(today->planGroups[0].planId, 201);
  EXPECT_EQ(today->planGroups[0].completedCount * 2, today->planGroups[0].taskCount) << "today half done";
  const DailyTaskRef open = *std::find_if(today->tasks.begin(), today->tasks.end(), [](const DailyTaskRef& t) { return !t->isCompleted; });
  await(repository->completeTask(open->taskId));
  const DailyTasksDataRef after = await(repository->getDailyTasks(today->queryDate));
  EXPECT_EQ(after->completedCount, today->completedCount + 1);

  const qint64 copy = await(repository->joinPlan(11));
  EXPECT_GT(copy, 0);
  const MyPlanPageRef initializing = await(repository->getMyPlans(1, 10, QStringLiteral("initializing")));
  ASSERT_EQ(initializing->items.size(), 1u);
  EXPECT_EQ(initializing->items[0].planId, copy);
  const PlanDetailRef joined = await(repository->getPlanDetail(11, 1, 4));
  EXPECT_EQ(joined->joined, true);
  const CreatePlanResult created = await(repository->createPlan(
      QStringLiteral("新计划"), {{201, QStringLiteral("picture_book_album")}}, 2, QStringLiteral("1"), QStringLiteral("Grouped")));
  EXPECT_GT(created.studyTotalDays, 0);
  const PlanDetailRef detail = await(repository->getPlanDetail(created.planId, 1, 4));
  EXPECT_EQ(detail->planName, QStringLiteral("新计划"));
  EXPECT_LE(detail->days.size(), 4u);
  await(repository->deletePlan(created.planId));
  EXPECT_EQ(outcomeOf(discard(repository->getPlanDetail(created.planId, 1, 4))),
            (Outcome{"exception", QStringLiteral("获取计划详情失败: 计划不存在")}));

  const TaskCalendarEntity calendar = await(repository->getTaskCalendar(
      StudyPlanTaskDate::dateKey(StudyPlanTaskDate::weekStart(*StudyPlanTaskDate::parseDate(*today->queryDate)))));
  EXPECT_EQ(calendar.days.size(), 7u);
  const WeeklyOverviewRef overview = await(repository->getOverview());
  EXPECT_GE(overview->inProgressCount, 2);
}

TEST_F(StudyPlanRepositoryTest, FailuresCarryTheOperationsText) {
  struct Case {
    const char* name;
    QString method;
    QString path;
    std::function<QCoro::Task<void>()> call;
    Json body;
    Outcome expected;
  };
  const QString GET = QStringLiteral("GET");
  const QString POST = QStringLiteral("POST");
  const Case cases[] = {
      {"public plans refused", GET, "/v2/study-plan/public-plans",
       [&] { return discard(repository->getPublicPlans(QStringLiteral("featured"), 1, 50)); },
       envelope(false, 200, "繁忙", Json::object()), {"exception", "获取公共计划列表失败: 繁忙"}},
      {"my plans without result", GET, "/v2/study-plan/my-plans", [&] { return discard(repository->getMyPlans()); },
       envelope(true, 200, "空", nullptr), {"exception", "获取个人计划列表失败: 空"}},
      {"detail refused", GET, "/v2/study-plan/detail/5", [&] { return discard(repository->getPlanDetail(5, 1, 4)); },
       envelope(false, 200, "无", Json::object()), {"exception", "获取计划详情失败: 无"}},
      {"join without result", POST, "/v2/study-plan/join", [&] { return discard(repository->joinPlan(5)); },
       envelope(true, 200, "x", nullptr), {"exception", "加入计划失败: x"}},
      {"create refused", POST, "/v2/study-plan/create",
       [&] { return discard(repository->createPlan(QStringLiteral("a"), {}, 1, QStringLiteral("1"), QStringLiteral("Grouped"))); },
       envelope(false, 200, "名称重复", Json::object()), {"exception", "创建计划失败: 名称重复"}},
      {"delete refused", "DELETE", "/v2/study-plan/delete/5", [&] { return repository->deletePlan(5); },
       envelope(false, 200, "不可删除", nullptr), {"exception", "删除计划失败: 不可删除"}},
      {"delete without result succeeds", "DELETE", "/v2/study-plan/delete/5", [&] { return repository->deletePlan(5); },
       envelope(true, 200, "ok", nullptr), {"ok", {}}},
      {"daily tasks refused", GET, "/v2/study-plan/daily-tasks", [&] { return discard(repository->getDailyTasks()); },
       envelope(false, 200, "无", Json::object()), {"exception", "获取学习任务失败: 无"}},
      {"calendar without result", GET, "/v2/study-plan/task-calendar",
       [&] { return discard(repository->getTaskCalendar(QStringLiteral("2025-03-03"))); }, envelope(true, 200, "", nullptr),
       {"exception", "获取任务日历失败: "}},
      {"overview refused", GET, "/v2/study-plan/overview", [&] { return discard(repository->getOverview()); },
       envelope(false, 500, "忙", Json::object()), {"exception", "获取本周概览失败: 忙"}},
      {"complete refused", POST, "/v2/study-plan/task/complete", [&] { return discard(repository->completeTask(3)); },
       envelope(false, 200, "重复", Json::object()), {"exception", "完成任务失败: 重复"}},
      {"success with code 500 succeeds", GET, "/v2/study-plan/overview", [&] { return discard(repository->getOverview()); },
       envelope(true, 500, "", Json::object()), {"ok", {}}},
      {"body an array", GET, "/v2/study-plan/overview", [&] { return discard(repository->getOverview()); },
       Json::array(), {"read", ""}},
      {"envelope without systemTime", GET, "/v2/study-plan/overview", [&] { return discard(repository->getOverview()); },
       Json{{"code", 200}, {"msg", ""}, {"success", true}, {"result", Json::object()}}, {"read", "systemTime"}},
      {"payload unreadable", GET, "/v2/study-plan/task-calendar",
       [&] { return discard(repository->getTaskCalendar(QStringLiteral("2025-03-03"))); },
       envelope(true, 200, "", Json::object()), {"read", "result.today"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer(c.method, c.path, c.body);
    EXPECT_EQ(outcomeOf(c.call()), c.expected);
  }
}

TEST_F(StudyPlanRepositoryTest, ClientRefusalsTransportErrorsAndInvalidTasks) {
  fake.clearLog();
  EXPECT_EQ(outcomeOf(discard(repository->completeTask(0))), (Outcome{"exception", "完成任务失败: 无效的任务"}));
  EXPECT_EQ(outcomeOf(discard(repository->completeTask(-4))), (Outcome{"exception", "完成任务失败: 无效的任务"}));
  EXPECT_EQ(fake.requestCount(), 0) << "nothing is sent for a task without an id";

  fake.setFault(FakeFault::bodyCode(4001).times(1));
  EXPECT_EQ(outcomeOf(discard(repository->getOverview())), (Outcome{"http badResponse", "需要会员权限"}));
  fake.setFault(FakeFault::httpStatus(503).times(1));
  EXPECT_EQ(outcomeOf(discard(repository->getOverview())).kind, "http badResponse");

  // 401 fails at once and pushes the sign-in page over the page that asked, once.
  auto opened = router->push(QStringLiteral("/daily-tasks"));
  QCoreApplication::processEvents();
  fake.setFault(FakeFault::bodyCode(401).times(2));
  EXPECT_EQ(outcomeOf(discard(repository->completeTask(7))), (Outcome{"http badResponse", "未授权，请先登录"}));
  EXPECT_EQ(outcomeOf(discard(repository->getDailyTasks())).text, QStringLiteral("未授权，请先登录"));
  QCoreApplication::processEvents();
  EXPECT_EQ(stack(), (QStringList{"/", "/daily-tasks", "/login"})) << "pushed over, never in place";
}

}  // namespace
}  // namespace lk
