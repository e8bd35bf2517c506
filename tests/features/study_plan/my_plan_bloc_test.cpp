// The personal plans controller over a repository whose replies the test
// releases by hand: the first opening, refresh outcomes, paging, a reload of
// today's tasks winning over a load, a session reset making late results
// stale, and completions merged from the session cache.
#include "core/error/exceptions.h"
#include "features/study_plan/presentation/blocs/my_plan_bloc.h"
#include "features/study_plan/presentation/utils/study_plan_completed_task_session_cache.h"
#include "platform/time/clock.h"
#include "tests/features/study_plan/held_plan_repository.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lk {
namespace {

namespace myPlanEvents = myPlan;
using test::HeldPlanRepository;
using test::planMine;
using test::planMinePage;

class MyPlanBlocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StudyPlanCompletedTaskSessionCache::clear();
    clock.setNow(QDateTime(QDate(2025, 3, 5), QTime(4, 0), Qt::UTC));
    Clock::setShared(&clock);
    repository = std::make_shared<HeldPlanRepository>();
    bloc = std::make_unique<MyPlanBloc>(repository);
  }
  void TearDown() override {
    bloc.reset();
    repository->failAll();
    test::planSettle();
    Clock::setShared(nullptr);
    StudyPlanCompletedTaskSessionCache::clear();
  }
  bool waitFor(const std::function<bool()>& condition) {
    return test::planWaitUntil(*repository, bloc.get(), &MyPlanBloc::viewChanged, condition);
  }
  const MyPlanLoadedState& s() const { return *bloc->loaded(); }
  WeeklyOverviewRef overview(qint64 completed) {
    auto o = std::make_shared<WeeklyOverview>();
    o->completedTasks = completed;
    return o;
  }
  // Answers the n-th full load: overview, first page and today's tasks.
  void answerLoad(std::size_t n, MyPlanPageRef page, WeeklyOverviewRef o = nullptr) {
    ASSERT_TRUE(waitFor([&] {
      return repository->overviews.size() > n && repository->myPlans.size() > n && repository->dailies.size() > n;
    }));
    if (o) repository->overviews[n].complete(o);
    else repository->overviews[n].fail(std::make_exception_ptr(std::runtime_error("x")));
    repository->myPlans[n].reply.complete(std::move(page));
    repository->dailies[n].complete(test::planToday("2025-03-05", {1}));
    test::planSettle();
  }

  ManualClock clock;
  std::shared_ptr<HeldPlanRepository> repository;
  std::unique_ptr<MyPlanBloc> bloc;
};

TEST_F(MyPlanBlocTest, FirstOpeningThenRefreshOutcomes) {
  bloc->add(myPlanEvents::LoadMyPlanDataEvent{});
  EXPECT_TRUE(std::holds_alternative<MyPlanLoadingState>(bloc->state()));
  answerLoad(0, planMinePage({planMine(1), planMine(2)}, 25, true, 1), overview(4));
  ASSERT_TRUE(bloc->loaded());
  EXPECT_EQ(repository->myPlans[0].pageSize, 20);
  EXPECT_EQ(repository->myPlans[0].status, std::nullopt);
  EXPECT_EQ(s().plans().size(), 2u);
  EXPECT_EQ(s().total(), 25);
  EXPECT_TRUE(s().hasMore());
  EXPECT_EQ(s().refreshVersion(), 0);
  EXPECT_EQ(s().overview()->completedTasks, 4);
  EXPECT_FALSE(s().taskCalendar()) << "the calendar follows in a second state";
  ASSERT_TRUE(waitFor([&] { return repository->calendars.size() == 1; }));
  EXPECT_EQ(repository->calendars[0].weekStart, QStringLiteral("2025-03-03"));
  repository->calendars[0].reply.complete(test::planWeek("2025-03-05", "2025-03-03"));
  ASSERT_TRUE(waitFor([&] { return s().taskCalendar().has_value(); }));

  // Refresh with a failed overview: the empty overview, no failure.
  bloc->add(myPlanEvents::RefreshMyPlanDataEvent{});
  EXPECT_FALSE(s().taskCalendar()) << "old data shown with the calendar cleared";
  answerLoad(1, planMinePage({planMine(3)}));
  ASSERT_TRUE(waitFor([&] { return s().refreshVersion() == 1; }));
  EXPECT_EQ(s().overview(), MyPlanLoadedState::emptyOverview());
  EXPECT_FALSE(s().refreshFailed());
  EXPECT_EQ(s().plans().at(0).planId, 3);

  // Refresh with a failed plans page: old data, refreshFailed, version raised.
  bloc->add(myPlanEvents::RefreshMyPlanDataEvent{});
  ASSERT_TRUE(waitFor([&] { return repository->myPlans.size() == 3 && repository->dailies.size() == 3; }));
  repository->overviews[2].complete(overview(9));
  repository->dailies[2].complete(test::planToday("2025-03-05", {}));
  repository->myPlans[2].reply.fail(std::make_exception_ptr(AppException(QStringLiteral("忙"))));
  ASSERT_TRUE(waitFor([&] { return s().refreshVersion() == 2; }));
  EXPECT_TRUE(s().refreshFailed());
  EXPECT_EQ(s().plans().at(0).planId, 3);
  EXPECT_EQ(s().overview(), MyPlanLoadedState::emptyOverview());
  EXPECT_FALSE(s().taskCalendar());

  // A plain load shows the loading state and keeps the version.
  bloc->add(myPlanEvents::LoadMyPlanDataEvent{});
  EXPECT_TRUE(std::holds_alternative<MyPlanLoadingState>(bloc->state()));
  answerLoad(3, planMinePage({planMine(3)}));
  ASSERT_TRUE(bloc->loaded());
  EXPECT_EQ(s().refreshVersion(), 2);

  // A first load whose plans fail is an error.
  bloc->add(myPlanEvents::MyPlanResetSessionEvent{});
  bloc->add(myPlanEvents::LoadMyPlanDataEvent{});
  ASSERT_TRUE(waitFor([&] { return repository->myPlans.size() == 5; }));
  repository->myPlans[4].reply.fail(std::make_exception_ptr(AppException(QStringLiteral("忙"))));
  repository->overviews[4].complete(overview(1));
  repository->dailies[4].complete(nullptr);
  ASSERT_TRUE(waitFor([&] { return std::holds_alternative<MyPlanErrorState>(bloc->state()); }));
  EXPECT_EQ(std::get<MyPlanErrorState>(bloc->state()).message, QStringLiteral("加载失败: Exception: 忙"));
}

TEST_F(MyPlanBlocTest, PagingAsksTheNextPageAndKeepsItsOwnNumber) {
  bloc->add(myPlanEvents::LoadMyPlanDataEvent{});
  answerLoad(0, planMinePage({planMine(1)}, 60, true, 2));
  ASSERT_TRUE(bloc->loaded());
  EXPECT_EQ(s().pageNo(), 2);
  bloc->add(myPlanEvents::LoadMoreMyPlanEvent{});
  bloc->add(myPlanEvents::LoadMoreMyPlanEvent{});
  ASSERT_TRUE(waitFor([&] { return repository->myPlans.size() == 2; }));
  test::planSettle();
  ASSERT_EQ(repository->myPlans.size(), 2u) << "one page at a time";
  EXPECT_EQ(repository->myPlans[1].pageNo, 3);
  EXPECT_EQ(repository->myPlans[1].pageSize, 20);
  repository->myPlans[1].reply.complete(planMinePage({planMine(1), planMine(5)}, 61, false, 7));
  ASSERT_TRUE(waitFor([&] { return !s().isLoadingMore(); }));
  EXPECT_EQ(s().pageNo(), 3) << "the number asked, whatever the reply names";
  EXPECT_EQ(s().plans().size(), 3u) << "repeats stay";
  EXPECT_FALSE(s().hasMore());
  bloc->add(myPlanEvents::LoadMoreMyPlanEvent{});
  EXPECT_FALSE(s().isLoadingMore()) << "no more pages";
}

TEST_F(MyPlanBlocTest, AResetMakesLateResultsStaleAndATasksReloadWinsOverALoad) {
  bloc->add(myPlanEvents::LoadMyPlanDataEvent{});
  ASSERT_TRUE(waitFor([&] { return repository->myPlans.size() == 1; }));
  bloc->add(myPlanEvents::MyPlanResetSessionEvent{});
  answerLoad(0, planMinePage({planMine(1)}));
  EXPECT_TRUE(std::holds_alternative<MyPlanInitialState>(bloc->state())) << "the late result is not shown";
  ASSERT_TRUE(waitFor([&] { return repository->calendars.size() == 1; }));
  repository->calendars[0].reply.complete(test::planWeek("2025-03-05", "2025-03-03"));
  test::planSettle();
  EXPECT_TRUE(std::holds_alternative<MyPlanInitialState>(bloc->state()));

  bloc->add(myPlanEvents::LoadMyPlanDataEvent{});
  answerLoad(1, planMinePage({planMine(1)}));
  ASSERT_TRUE(bloc->loaded());
  bloc->add(myPlanEvents::RefreshMyPlanDataEvent{});
  ASSERT_TRUE(waitFor([&] { return repository->dailies.size() == 3; }));
  bloc->add(myPlanEvents::LoadDailyTasksEvent{});
  ASSERT_TRUE(waitFor([&] { return repository->dailies.size() == 4; }));
  repository->dailies[3].complete(test::planToday("2025-03-05", {8, 9}));
  ASSERT_TRUE(waitFor([&] { return s().dailyTasksData()->tasks.size() == 2; }));
  repository->overviews[2].complete(overview(2));
  repository->myPlans[2].reply.complete(planMinePage({planMine(1), planMine(2)}));
  repository->dailies[2].complete(test::planToday("2025-03-05", {7}));
  ASSERT_TRUE(waitFor([&] { return s().refreshVersion() == 1; }));
  EXPECT_EQ(s().plans().size(), 2u);
  EXPECT_EQ(s().dailyTasksData()->tasks.size(), 2u) << "the reload's tasks stay";
}

TEST_F(MyPlanBlocTest, CompletionsFromTheSessionJoinInOneState) {
  bloc->add(myPlanEvents::SyncCompletedDailyTasksFromSessionEvent{});
  bloc->add(myPlanEvents::LoadMyPlanDataEvent{});
  answerLoad(0, planMinePage({planMine(1)}));
  ASSERT_TRUE(bloc->loaded());
  QSignalSpy changes(bloc.get(), &MyPlanBloc::viewChanged);
  StudyPlanCompletedTaskSessionCache::addAll(QList<qint64>{21, 22});
  bloc->add(myPlanEvents::SyncCompletedDailyTasksFromSessionEvent{});
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(s().localCompletedDailyTaskIds(), (QSet<qint64>{21, 22}));
  bloc->add(myPlanEvents::SyncCompletedDailyTasksFromSessionEvent{});
  EXPECT_EQ(changes.count(), 1) << "nothing new";
  bloc->add(myPlanEvents::UpdateLocalCompletedDailyTasksEvent{{23}});
  EXPECT_TRUE(StudyPlanCompletedTaskSessionCache::contains(23));
  EXPECT_EQ(s().localCompletedDailyTaskIds(), (QSet<qint64>{21, 22, 23}));
}

}  // namespace
}  // namespace lk
