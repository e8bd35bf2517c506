// The study-plan hub controller over a repository whose replies the test
// releases by hand, in any order: overlapping loads, load more across a
// sign-in change, a today's-tasks reload winning over a refresh, joins (one
// request, one refresh, the old revision's join ignored), the week check of
// the calendar, and the failure rows.
#include "core/error/exceptions.h"
#include "core/services/auth_session_service.h"
#include "features/study_plan/presentation/blocs/study_plan_recommend_bloc.h"
#include "features/study_plan/presentation/utils/study_plan_completed_task_session_cache.h"
#include "platform/time/clock.h"
#include "tests/features/study_plan/held_plan_repository.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lk {
namespace {

namespace recommendEvents = studyPlanRecommend;
using test::HeldPlanRepository;
using test::planPublic;
using test::planPublicPage;

class StudyPlanRecommendBlocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StudyPlanCompletedTaskSessionCache::clear();
    // Wednesday 5 March 2025, 12:00 in UTC+8.
    clock.setNow(QDateTime(QDate(2025, 3, 5), QTime(4, 0), Qt::UTC));
    Clock::setShared(&clock);
    credentials = std::make_unique<test::TestCredentials>();
    repository = std::make_shared<HeldPlanRepository>();
    bloc = std::make_unique<StudyPlanRecommendBloc>(repository);
  }
  void TearDown() override {
    bloc.reset();
    repository->failAll();
    test::planSettle();
    credentials.reset();
    Clock::setShared(nullptr);
    StudyPlanCompletedTaskSessionCache::clear();
  }
  void signIn() { test::await(TokenStorageService::saveToken(QStringLiteral("tok-hub"))); }
  bool waitFor(const std::function<bool()>& condition) {
    return test::planWaitUntil(*repository, bloc.get(), &StudyPlanRecommendBloc::viewChanged, condition);
  }
  const StudyPlanRecommendLoadedState& s() const { return *bloc->loaded(); }
  // The index of the n-th call of a display type (0 = the first).
  std::size_t publicCall(const char* type, int nth = 0) {
    std::size_t found = 0;
    EXPECT_TRUE(waitFor([&] {
      int seen = 0;
      for (std::size_t i = 0; i < repository->publics.size(); ++i)
        if (repository->publics[i].displayType == QLatin1String(type) && seen++ == nth) return (found = i, true);
      return false;
    }));
    return found;
  }
  void releasePublic(const char* type, int nth, PublicPlanPage page) {
    repository->publics.at(publicCall(type, nth)).reply.complete(std::move(page));
    test::planSettle();
  }
  // A guest's first load: featured 11, recommended 101..102 with more to come.
  void loadAsGuest(int nth = 0) {
    bloc->add(recommendEvents::LoadRecommendPlanDataEvent{});
    releasePublic("featured", nth, planPublicPage({planPublic(11)}));
    releasePublic("recommend", nth, planPublicPage({planPublic(101), planPublic(102)}, true, 40));
    ASSERT_TRUE(waitFor([&] { return bloc->loaded() != nullptr; }));
  }

  ManualClock clock;
  std::unique_ptr<test::TestCredentials> credentials;
  std::shared_ptr<HeldPlanRepository> repository;
  std::unique_ptr<StudyPlanRecommendBloc> bloc;
};

TEST_F(StudyPlanRecommendBlocTest, AGuestSeesPublicPlansOnlyAndAnOverlappedLoadIsDropped) {
  bloc->add(recommendEvents::LoadRecommendPlanDataEvent{});
  EXPECT_TRUE(std::holds_alternative<StudyPlanRecommendLoadingState>(bloc->state()));
  bloc->add(recommendEvents::LoadRecommendPlanDataEvent{});
  // The second load answers first; the first load's late pages change nothing.
  releasePublic("featured", 1, planPublicPage({planPublic(12)}));
  releasePublic("recommend", 1, planPublicPage({planPublic(201)}, false));
  ASSERT_TRUE(waitFor([&] { return bloc->loaded() != nullptr; }));
  releasePublic("featured", 0, planPublicPage({planPublic(11)}));
  releasePublic("recommend", 0, planPublicPage({planPublic(101)}));
  EXPECT_EQ(s().featuredPlans().at(0).planId, 12);
  EXPECT_EQ(s().recommendPlans().at(0).planId, 201);
  EXPECT_TRUE(s().activePlans().empty());
  EXPECT_FALSE(s().dailyTasksData());
  EXPECT_FALSE(s().taskCalendar());
  EXPECT_FALSE(s().isAuthenticated());
  EXPECT_EQ(s().hasPersonalPlans(), std::optional<bool>(false));
  EXPECT_EQ(s().refreshVersion(), 0);
  EXPECT_EQ(repository->publics.at(publicCall("featured")).pageSize, 50);
  EXPECT_EQ(repository->publics.at(publicCall("recommend")).pageSize, 20);
  EXPECT_TRUE(repository->myPlans.empty() && repository->dailies.empty() && repository->calendars.empty())
      << "a guest asks for no personal data";

  // A joined plan in the lists tells a guest's state it has personal plans.
  bloc->add(recommendEvents::RefreshRecommendPlanDataEvent{});
  releasePublic("featured", 2, planPublicPage({planPublic(12, nullptr, true)}));
  releasePublic("recommend", 2, planPublicPage({planPublic(201)}));
  ASSERT_TRUE(waitFor([&] { return s().refreshVersion() == 1; }));
  EXPECT_EQ(s().hasPersonalPlans(), std::optional<bool>(true));
}

TEST_F(StudyPlanRecommendBlocTest, SignedInLoadChecksPersonalPlansAndKeepsOnlyThisWeeksCalendar) {
  signIn();
  bloc->add(recommendEvents::LoadRecommendPlanDataEvent{});
  releasePublic("featured", 0, planPublicPage({}));
  releasePublic("recommend", 0, planPublicPage({planPublic(101)}));
  ASSERT_TRUE(waitFor([&] { return repository->myPlans.size() == 1 && repository->dailies.size() == 1; }));
  EXPECT_EQ(repository->myPlans[0].status, std::optional<QString>(QStringLiteral("active")));
  EXPECT_EQ(repository->myPlans[0].pageSize, 10);
  repository->myPlans[0].reply.complete(test::planMinePage({}));
  repository->dailies[0].complete(test::planToday("2025-03-05", {1, 2}));
  ASSERT_TRUE(waitFor([&] { return bloc->loaded() != nullptr; }));
  EXPECT_TRUE(s().isAuthenticated());
  EXPECT_EQ(s().hasPersonalPlans(), std::nullopt) << "not decided until the check answers";
  ASSERT_EQ(s().dailyTasksData()->tasks.size(), 2u);

  // The check asks one plan of any status.
  ASSERT_TRUE(waitFor([&] { return repository->myPlans.size() == 2 && repository->calendars.size() == 1; }));
  EXPECT_EQ(repository->myPlans[1].pageSize, 1);
  EXPECT_EQ(repository->myPlans[1].status, std::nullopt);
  repository->myPlans[1].reply.complete(test::planMinePage({}, 0));
  ASSERT_TRUE(waitFor([&] { return s().hasPersonalPlans().has_value(); }));
  EXPECT_EQ(s().hasPersonalPlans(), std::optional<bool>(false));

  // The calendar is asked for the Monday of the tasks' day; an answer naming
  // another Monday is dropped.
  EXPECT_EQ(repository->calendars[0].weekStart, QStringLiteral("2025-03-03"));
  repository->calendars[0].reply.complete(test::planWeek("2025-03-05", "2025-02-24"));
  test::planSettle();
  EXPECT_FALSE(s().taskCalendar());

  // A reload whose today lies in another week is dropped too; this week's is kept.
  struct Case {
    const char* today;
    const char* monday;
    bool kept;
  };
  for (const Case& c : {Case{"2025-03-11", "2025-03-03", false}, Case{"2025-03-05", "2025-03-03", true}}) {
    const std::size_t day = repository->dailies.size();
    bloc->add(recommendEvents::LoadDailyTasksEvent{});
    ASSERT_TRUE(waitFor([&] { return repository->dailies.size() == day + 1; }));
    repository->dailies[day].complete(test::planToday("2025-03-05", {1}));
    ASSERT_TRUE(waitFor([&] { return repository->calendars.size() == day + 1; }));
    repository->calendars[day].reply.complete(test::planWeek(c.today, c.monday));
    test::planSettle();
    EXPECT_EQ(s().taskCalendar().has_value(), c.kept) << c.today;
  }
}

TEST_F(StudyPlanRecommendBlocTest, LoadMoreAppendsOnlyNewPlansAndIsDroppedAcrossASignInChange) {
  loadAsGuest();
  bloc->add(recommendEvents::LoadMoreRecommendCoursesEvent{});
  EXPECT_TRUE(s().isLoadingMore());
  bloc->add(recommendEvents::LoadMoreRecommendCoursesEvent{});  // ignored while one runs
  const std::size_t first = publicCall("recommend", 1);
  EXPECT_EQ(repository->publics[first].pageNo, 2);
  EXPECT_EQ(repository->publics[first].pageSize, 20);
  // The page overlaps the one before (102) and repeats a plan in itself (103).
  repository->publics[first].reply.complete(
      planPublicPage({planPublic(102), planPublic(103), planPublic(103)}, true, 41));
  ASSERT_TRUE(waitFor([&] { return !s().isLoadingMore(); }));
  std::vector<qint64> ids;
  for (const PublicPlan& plan : s().recommendPlans()) ids.push_back(plan.planId);
  EXPECT_EQ(ids, (std::vector<qint64>{101, 102, 103})) << "each plan once, in the service's order";
  EXPECT_EQ(s().recommendPageNo(), 2);
  EXPECT_EQ(s().recommendTotal(), 41);

  bloc->add(recommendEvents::LoadMoreRecommendCoursesEvent{});
  const std::size_t second = publicCall("recommend", 2);
  EXPECT_EQ(repository->publics[second].pageNo, 3);
  AuthSessionService::instance().notifySignedIn();
  repository->publics[second].reply.complete(planPublicPage({planPublic(104)}));
  test::planSettle();
  EXPECT_EQ(s().recommendPlans().size(), 3u) << "a page of the old sign-in is dropped";
}

TEST_F(StudyPlanRecommendBlocTest, ATodaysTasksReloadWinsOverARefreshRunningAtTheSameTime) {
  signIn();
  bloc->add(recommendEvents::LoadRecommendPlanDataEvent{});
  releasePublic("featured", 0, planPublicPage({}));
  releasePublic("recommend", 0, planPublicPage({planPublic(101)}));
  ASSERT_TRUE(waitFor([&] { return repository->myPlans.size() == 1 && repository->dailies.size() == 1; }));
  repository->myPlans[0].reply.complete(test::planMinePage({test::planMine(201)}));
  repository->dailies[0].complete(test::planToday("2025-03-05", {1}));
  ASSERT_TRUE(waitFor([&] { return bloc->loaded() && s().dailyTasksData(); }));

  bloc->add(recommendEvents::RefreshRecommendPlanDataEvent{});
  ASSERT_TRUE(waitFor([&] { return repository->dailies.size() == 2; }));
  bloc->add(recommendEvents::LoadDailyTasksEvent{});
  ASSERT_TRUE(waitFor([&] { return repository->dailies.size() == 3; }));
  // The refresh's tasks and calendar come first and all the same lose.
  repository->dailies[1].complete(test::planToday("2025-03-05", {7}));
  repository->dailies[2].complete(test::planToday("2025-03-05", {8, 9}));
  ASSERT_TRUE(waitFor([&] { return repository->calendars.size() == 3; }));
  repository->calendars[1].reply.complete(test::planWeek("2025-03-05", "2025-03-03"));
  releasePublic("featured", 1, planPublicPage({planPublic(12)}));
  releasePublic("recommend", 1, planPublicPage({planPublic(102)}));
  ASSERT_TRUE(waitFor([&] { return repository->myPlans.size() == 2; }));
  repository->myPlans[1].reply.complete(test::planMinePage({test::planMine(201), test::planMine(202)}));
  ASSERT_TRUE(waitFor([&] { return s().refreshVersion() == 1; }));
  EXPECT_EQ(s().featuredPlans().at(0).planId, 12) << "the refresh's other fields are shown";
  EXPECT_EQ(s().activePlans().size(), 2u);
  ASSERT_EQ(s().dailyTasksData()->tasks.size(), 2u) << "the reload's tasks";
  EXPECT_FALSE(s().taskCalendar()) << "the refresh's calendar is dropped";
  TaskCalendarEntity reloadWeek = test::planWeek("2025-03-05", "2025-03-03");
  reloadWeek.weekEndDate = QStringLiteral("reload");
  repository->calendars[2].reply.complete(reloadWeek);
  ASSERT_TRUE(waitFor([&] { return s().taskCalendar().has_value(); }));
  EXPECT_EQ(s().taskCalendar()->weekEndDate, QStringLiteral("reload"));
}

TEST_F(StudyPlanRecommendBlocTest, AJoinSendsOneRequestAndGivesExactlyOneRefreshThatKeepsTheJoin) {
  signIn();
  bloc->add(recommendEvents::LoadRecommendPlanDataEvent{});
  releasePublic("featured", 0, planPublicPage({planPublic(11, nullptr, true)}));
  releasePublic("recommend", 0, planPublicPage({planPublic(101), planPublic(102)}));
  ASSERT_TRUE(waitFor([&] { return repository->myPlans.size() == 1 && repository->dailies.size() == 1; }));
  repository->myPlans[0].reply.complete(test::planMinePage({}));
  repository->dailies[0].complete(test::planToday("2025-03-05", {}));
  ASSERT_TRUE(waitFor([&] { return bloc->loaded() != nullptr; }));

  bloc->add(recommendEvents::JoinRecommendPlanEvent{11, {}});
  test::planSettle();
  EXPECT_TRUE(repository->joins.empty()) << "already joined";

  // The view's pull-to-refresh runs the reload twice; the controller asks once more.
  int pulls = 0;
  const recommendEvents::PullToRefresh pull = [&pulls](recommendEvents::RefreshOnce refreshOnce) -> QCoro::Task<> {
    ++pulls;
    QCoro::Task<> first = refreshOnce();
    QCoro::Task<> second = refreshOnce();
    co_await std::move(first);
    co_await std::move(second);
  };
  bloc->add(recommendEvents::JoinRecommendPlanEvent{101, pull});
  bloc->add(recommendEvents::JoinRecommendPlanEvent{101, pull});
  ASSERT_TRUE(waitFor([&] { return !repository->joins.empty(); }));
  test::planSettle();
  ASSERT_EQ(repository->joins.size(), 1u) << "one request for a double tap";
  const std::size_t before = repository->publics.size();
  repository->joins[0].reply.complete(555);
  ASSERT_TRUE(waitFor([&] { return s().lastJoinedPlanId().has_value(); }));
  EXPECT_TRUE(s().recommendPlans()[0].joined);
  EXPECT_EQ(s().recommendPlans()[0].accountPlanId, std::optional<qint64>(555));
  EXPECT_EQ(s().hasPersonalPlans(), std::optional<bool>(true));
  EXPECT_TRUE(s().isAuthenticated());

  // The service's lists have not caught up yet: the refresh keeps the join.
  releasePublic("featured", 1, planPublicPage({planPublic(11, nullptr, true)}));
  releasePublic("recommend", 1, planPublicPage({planPublic(101), planPublic(102)}));
  ASSERT_TRUE(waitFor([&] { return repository->myPlans.size() == 2 && repository->dailies.size() == 2; }));
  repository->myPlans[1].reply.complete(test::planMinePage({}));
  repository->dailies[1].complete(test::planToday("2025-03-05", {}));
  ASSERT_TRUE(waitFor([&] { return s().refreshVersion() == 1; }));
  test::planSettle();
  EXPECT_EQ(pulls, 1);
  EXPECT_EQ(repository->publics.size(), before + 2) << "exactly one refresh load";
  EXPECT_TRUE(s().recommendPlans()[0].joined);
  EXPECT_EQ(s().lastJoinedPlanId(), std::optional<qint64>(101));

  // A join reported by the detail page under an older sign-in changes nothing.
  const StudyPlanRecommendLoadedState kept = s();
  const int revision = AuthSessionService::instance().authSessionRevision();
  bloc->add(recommendEvents::RecommendPlanJoinedEvent{102, 666, revision - 1});
  test::planSettle();
  EXPECT_EQ(s(), kept);
  EXPECT_EQ(repository->publics.size(), before + 2) << "and loads nothing";
}

TEST_F(StudyPlanRecommendBlocTest, FailureRows) {
  // A first load whose recommended page fails is an error, whatever else came.
  bloc->add(recommendEvents::LoadRecommendPlanDataEvent{});
  releasePublic("featured", 0, planPublicPage({planPublic(11)}));
  repository->publics.at(publicCall("recommend")).reply.fail(std::make_exception_ptr(AppException(QStringLiteral("忙"))));
  ASSERT_TRUE(waitFor([&] { return std::holds_alternative<StudyPlanRecommendErrorState>(bloc->state()); }));
  EXPECT_EQ(std::get<StudyPlanRecommendErrorState>(bloc->state()).message, QStringLiteral("加载失败: Exception: 忙"));

  loadAsGuest(1);
  // A refresh whose featured page fails keeps the old featured list.
  bloc->add(recommendEvents::RefreshRecommendPlanDataEvent{});
  repository->publics.at(publicCall("featured", 2)).reply.fail(std::make_exception_ptr(std::runtime_error("x")));
  releasePublic("recommend", 2, planPublicPage({planPublic(150)}, true));
  ASSERT_TRUE(waitFor([&] { return s().refreshVersion() == 1; }));
  EXPECT_EQ(s().featuredPlans().at(0).planId, 11);
  EXPECT_EQ(s().recommendPlans().at(0).planId, 150);
  EXPECT_EQ(s().recommendPageNo(), 1);
  EXPECT_TRUE(s().refreshFailed());

  // A failed page of more frees the footer.
  bloc->add(recommendEvents::LoadMoreRecommendCoursesEvent{});
  ASSERT_TRUE(s().isLoadingMore());
  repository->publics.at(publicCall("recommend", 3)).reply.fail(std::make_exception_ptr(std::runtime_error("x")));
  ASSERT_TRUE(waitFor([&] { return !s().isLoadingMore(); }));
  EXPECT_EQ(s().recommendPlans().size(), 1u);

  // A refused join is reported with the service's text and changes nothing.
  QSignalSpy failed(bloc.get(), &StudyPlanRecommendBloc::joinFailed);
  const StudyPlanRecommendLoadedState before = s();
  bloc->add(recommendEvents::JoinRecommendPlanEvent{150, {}});
  ASSERT_TRUE(waitFor([&] { return repository->joins.size() == 1; }));
  repository->joins[0].reply.fail(std::make_exception_ptr(AppException(QStringLiteral("加入计划失败: 活动已结束"))));
  ASSERT_TRUE(waitFor([&] { return failed.count() == 1; }));
  EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("活动已结束"));
  EXPECT_EQ(s(), before);
  bloc->add(recommendEvents::JoinRecommendPlanEvent{150, {}});
  ASSERT_TRUE(waitFor([&] { return repository->joins.size() == 2; })) << "a failed join may be tried again";
  repository->joins[1].reply.fail(std::make_exception_ptr(std::runtime_error("timeout")));
  ASSERT_TRUE(waitFor([&] { return failed.count() == 2; }));
  EXPECT_EQ(failed.at(1).at(0).toString(), StudyPlanRecommendBloc::kJoinFailedFallback);
}

TEST_F(StudyPlanRecommendBlocTest, LocalCompletionsNeedALoadedStateAndSyncOnlyGrows) {
  bloc->add(recommendEvents::LoadRecommendPlanDataEvent{});
  bloc->add(recommendEvents::UpdateLocalCompletedDailyTasksEvent{{5}});
  EXPECT_FALSE(StudyPlanCompletedTaskSessionCache::contains(5)) << "the loading state takes none";
  releasePublic("featured", 0, planPublicPage({}));
  releasePublic("recommend", 0, planPublicPage({}));
  ASSERT_TRUE(waitFor([&] { return bloc->loaded() != nullptr; }));

  bloc->add(recommendEvents::UpdateLocalCompletedDailyTasksEvent{{5, 6}});
  EXPECT_EQ(s().localCompletedDailyTaskIds(), (QSet<qint64>{5, 6}));
  EXPECT_TRUE(StudyPlanCompletedTaskSessionCache::contains(6));
  QSignalSpy changes(bloc.get(), &StudyPlanRecommendBloc::viewChanged);
  bloc->add(recommendEvents::SyncCompletedDailyTasksFromSessionEvent{});
  EXPECT_EQ(changes.count(), 0) << "nothing new in the cache";
  StudyPlanCompletedTaskSessionCache::addAll(QList<qint64>{7, 8});
  bloc->add(recommendEvents::SyncCompletedDailyTasksFromSessionEvent{});
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(s().localCompletedDailyTaskIds(), (QSet<qint64>{5, 6, 7, 8}));
}

TEST(StudyPlanRecommendLoadedStateTest, CopyTellsAnOmittedFieldFromOneGivenAsAbsent) {
  const StudyPlanRecommendLoadedState base = StudyPlanRecommendLoadedState(4).copyWith(
      {.taskCalendar = std::optional<TaskCalendarEntity>(TaskCalendarEntity{}),
       .hasPersonalPlans = std::optional<bool>(true),
       .lastJoinedPlanId = std::optional<qint64>(9)});
  const StudyPlanRecommendLoadedState kept = base.copyWith({.isLoadingMore = true});
  EXPECT_TRUE(kept.taskCalendar().has_value());
  EXPECT_EQ(kept.hasPersonalPlans(), std::optional<bool>(true));
  EXPECT_EQ(kept.lastJoinedPlanId(), std::optional<qint64>(9));
  const StudyPlanRecommendLoadedState cleared = base.copyWith({.taskCalendar = std::optional<TaskCalendarEntity>(),
                                                               .hasPersonalPlans = std::optional<bool>(),
                                                               .lastJoinedPlanId = std::optional<qint64>()});
  EXPECT_FALSE(cleared.taskCalendar().has_value());
  EXPECT_FALSE(cleared.hasPersonalPlans().has_value());
  EXPECT_FALSE(cleared.lastJoinedPlanId().has_value());
  EXPECT_EQ(cleared.authSessionRevision(), 4);
}

}  // namespace
}  // namespace lk
