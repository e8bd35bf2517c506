// The plan detail controller over the sample service: day pages of four merged
// by day number, a failed page asked again, the busy flags while replies are
// held back, join, delete, and the completions reported back.
#include "core/network/dio_client.h"
#include "features/study_plan/data/repositories/study_plan_repository_impl.h"
#include "features/study_plan/presentation/blocs/plan_detail_bloc.h"
#include "features/study_plan/presentation/utils/study_plan_completed_task_session_cache.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::FakeRequest;
using test::FakeResponder;
using test::FakeResponse;

class PlanDetailBlocTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    StudyPlanCompletedTaskSessionCache::clear();
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    test::await(TokenStorageService::saveToken(QStringLiteral("tok-1")));
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    repository = std::make_shared<StudyPlanRepositoryImpl>(StudyPlanApi(*client));
    bloc = std::make_unique<PlanDetailBloc>(repository, [this](qint64 id) { joinedIds.push_back(id); });
  }
  void TearDown() override {
    bloc.reset();
    for (FakeResponder& r : held) r(FakeResponse::ok());
    QTest::qWait(20);
    StudyPlanCompletedTaskSessionCache::clear();
    repository.reset();
    client.reset();
    credentials.reset();
    DataDirTest::TearDown();
  }
  bool waitUntil(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }
  const PlanDetailLoadedState& loaded() const { return *bloc->loaded(); }
  std::vector<qint64> dayNumbers() const {
    std::vector<qint64> days;
    for (const auto& [day, _] : loaded().dayTasks) days.push_back(day);
    return days;
  }
  // Holds back the answers of one endpoint until released.
  void holdBack(const QString& method, const QString& path) {
    fake.overrideRouteAsync(method, path, [this](const FakeRequest&, FakeResponder respond) { held.push_back(respond); });
  }

  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::shared_ptr<StudyPlanRepositoryImpl> repository;
  std::unique_ptr<PlanDetailBloc> bloc;
  std::vector<qint64> joinedIds;
  std::vector<FakeResponder> held;
};

TEST_F(PlanDetailBlocTest, DayPagesOfFourMergeByDayNumberAndAFailedPageIsAskedAgain) {
  bloc->add(planDetail::LoadMoreDaysEvent{});
  EXPECT_TRUE(std::holds_alternative<PlanDetailInitialState>(bloc->state())) << "nothing before a load";
  bloc->loadPlanDetail(201);
  EXPECT_TRUE(std::holds_alternative<PlanDetailLoadingState>(bloc->state()));
  ASSERT_TRUE(waitUntil([&] { return bloc->loaded(); }));
  EXPECT_EQ(dayNumbers(), (std::vector<qint64>{1, 2, 3, 4}));
  EXPECT_EQ(fake.lastRequest()->query, (QList<QPair<QString, QString>>{{"pageNo", "1"}, {"pageSize", "4"}}));
  const PlanDetailRef first = loaded().planDetail;
  EXPECT_TRUE(loaded().hasMoreDays);

  fake.overrideRoute(QStringLiteral("GET"), QStringLiteral("/v2/study-plan/detail/201"), [](const FakeRequest&) {
    return FakeResponse::fail(500, QStringLiteral("忙"));
  });
  bloc->loadMoreDays();
  EXPECT_TRUE(loaded().isLoadingMore);
  bloc->loadMoreDays();  // a no-op while one runs
  ASSERT_TRUE(waitUntil([&] { return !loaded().isLoadingMore; }));
  EXPECT_EQ(fake.requestCount(QStringLiteral("/v2/study-plan/detail/201")), 2);
  EXPECT_EQ(loaded().loadedPageNo, 1);

  // The retry asks for page 2 again; a day repeated by the page replaces the loaded one.
  fake.overrideRoute(QStringLiteral("GET"), QStringLiteral("/v2/study-plan/detail/201"), [](const FakeRequest& request) {
    EXPECT_EQ(request.queryValue(QStringLiteral("pageNo")), QStringLiteral("2"));
    return FakeResponse::ok({{"totalDays", 9},
                             {"studyPlanDetail",
                              {{"hasMore", false},
                               {"items", nlohmann::ordered_json::array({{{"dayNum", 4}, {"title", "again"}},
                                                                        {{"dayNum", 5}}, {{"dayNum", 6}}})}}}});
  });
  bloc->loadMoreDays();
  ASSERT_TRUE(waitUntil([&] { return loaded().loadedPageNo == 2; }));
  EXPECT_EQ(dayNumbers(), (std::vector<qint64>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(loaded().dayTasks.at(4)->title, QStringLiteral("again"));
  EXPECT_FALSE(loaded().hasMoreDays);
  EXPECT_EQ(loaded().planDetail, first) << "the header keeps the first page's plan";
  bloc->loadMoreDays();
  EXPECT_FALSE(loaded().isLoadingMore) << "no more days";
}

TEST_F(PlanDetailBlocTest, JoiningTellsTheOpenerFirstAndShowsJoined) {
  bloc->loadPlanDetail(11);
  ASSERT_TRUE(waitUntil([&] { return bloc->loaded(); }));
  EXPECT_EQ(loaded().planDetail->joined, false);
  holdBack(QStringLiteral("POST"), QStringLiteral("/v2/study-plan/join"));
  bloc->joinPlan(11);
  EXPECT_TRUE(loaded().isJoining);
  ASSERT_TRUE(waitUntil([&] { return held.size() == 1; }));
  bloc->joinPlan(11);
  QTest::qWait(50);
  EXPECT_EQ(held.size(), 1u) << "a second join waits for the first";
  held.front()(FakeResponse::ok({{"accountPlanId", 777}}));
  held.clear();
  ASSERT_TRUE(waitUntil([&] { return !bloc->isJoining(); }));
  EXPECT_EQ(joinedIds, std::vector<qint64>{777});
  EXPECT_EQ(loaded().planDetail->joined, true);
  EXPECT_EQ(fake.requestCount(QStringLiteral("/v2/study-plan/join")), 1);
}

TEST_F(PlanDetailBlocTest, AJoinReachesTheOpenerAndTheStateAndSurvivesAFailingListener) {
  std::vector<std::string> order;
  bloc = std::make_unique<PlanDetailBloc>(repository, [&](qint64 id) {
    order.push_back("told " + std::to_string(id) + (bloc->isJoining() ? " while joining" : " after"));
    throw std::runtime_error("listener failed");
  });
  bloc->loadPlanDetail(12);
  ASSERT_TRUE(waitUntil([&] { return bloc->loaded(); }));
  fake.overrideRoute(QStringLiteral("POST"), QStringLiteral("/v2/study-plan/join"),
                     [](const FakeRequest&) { return FakeResponse::ok({{"accountPlanId", 555}}); });
  bloc->joinPlan(12);
  ASSERT_TRUE(waitUntil([&] { return !bloc->isJoining(); }));
  EXPECT_EQ(order, std::vector<std::string>{"told 555 while joining"});
  EXPECT_EQ(loaded().planDetail->joined, true) << "the service accepted it";

  // A refused join shows nothing and frees the button.
  fake.overrideRoute(QStringLiteral("POST"), QStringLiteral("/v2/study-plan/join"),
                     [](const FakeRequest&) { return FakeResponse::fail(400, QStringLiteral("活动已结束")); });
  const PlanDetailRef before = loaded().planDetail;
  bloc->joinPlan(12);
  ASSERT_TRUE(waitUntil([&] { return !bloc->isJoining(); }));
  EXPECT_EQ(loaded().planDetail, before);
}

TEST_F(PlanDetailBlocTest, TheOpenerLearnsOfAJoinEvenAfterThePageWent) {
  bloc->loadPlanDetail(11);
  ASSERT_TRUE(waitUntil([&] { return bloc->loaded(); }));
  holdBack(QStringLiteral("POST"), QStringLiteral("/v2/study-plan/join"));
  bloc->joinPlan(11);
  ASSERT_TRUE(waitUntil([&] { return held.size() == 1; }));
  bloc.reset();
  held.front()(FakeResponse::ok({{"accountPlanId", 321}}));
  held.clear();
  ASSERT_TRUE(waitUntil([&] { return !joinedIds.empty(); }));
  EXPECT_EQ(joinedIds, std::vector<qint64>{321});
}

TEST_F(PlanDetailBlocTest, LoadFailureDeleteAndReportedCompletions) {
  bloc->updateLocalCompletedTasks({5});
  EXPECT_FALSE(StudyPlanCompletedTaskSessionCache::contains(5)) << "dropped before a load";

  bloc->loadPlanDetail(999);
  ASSERT_TRUE(waitUntil([&] { return bloc->status() == QStringLiteral("error"); }));
  EXPECT_EQ(bloc->errorMessage(), QStringLiteral("加载失败: Exception: 获取计划详情失败: 计划不存在"));

  StudyPlanCompletedTaskSessionCache::addAll(QList<qint64>{8});
  bloc->loadPlanDetail(203);
  ASSERT_TRUE(waitUntil([&] { return bloc->loaded(); }));
  EXPECT_EQ(loaded().localCompletedTaskIds, QSet<qint64>{8}) << "seeded from the session";
  bloc->updateLocalCompletedTasks({9, 8});
  EXPECT_EQ(loaded().localCompletedTaskIds, (QSet<qint64>{8, 9}));
  EXPECT_TRUE(StudyPlanCompletedTaskSessionCache::contains(9));
  QSignalSpy changes(bloc.get(), &PlanDetailBloc::viewChanged);
  bloc->updateLocalCompletedTasks({9});
  EXPECT_EQ(changes.count(), 0) << "an equal state is not emitted";

  fake.overrideRoute(QStringLiteral("DELETE"), QStringLiteral("/v2/study-plan/delete/203"),
                     [](const FakeRequest&) { return FakeResponse::fail(400, QStringLiteral("不可删除")); });
  bloc->deletePlan(203);
  EXPECT_TRUE(bloc->isDeleting());
  ASSERT_TRUE(waitUntil([&] { return !bloc->isDeleting(); }));
  EXPECT_TRUE(bloc->loaded());
  fake.routes().remove(QStringLiteral("DELETE"), QStringLiteral("/v2/study-plan/delete/203"));
  fake.overrideRoute(QStringLiteral("DELETE"), QStringLiteral("/v2/study-plan/delete/203"),
                     [](const FakeRequest&) { return FakeResponse::ok(); });
  QSignalSpy deleted(bloc.get(), &PlanDetailBloc::deleted);
  bloc->deletePlan(203);
  ASSERT_TRUE(waitUntil([&] { return deleted.count() == 1; }));
  EXPECT_EQ(bloc->status(), QStringLiteral("deleted"));
}

}  // namespace
}  // namespace lk
