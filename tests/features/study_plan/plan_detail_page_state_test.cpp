// The plan detail page's own rules over its controller: ear-training picks
// keyed by the task itself (tasks without an id never share a pick), picks
// played in the order they were made, completion marks that match real task
// ids only, and the load-more footer ended once a later page is in.
#include "features/study_plan/presentation/pages/plan_detail_page_state.h"
#include "features/study_plan/presentation/utils/study_plan_completed_task_session_cache.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace lk {
namespace {

// One plan of two days of four tasks; the first two tasks of day 1 have no id.
class InstantPlanRepository : public StudyPlanRepository {
 public:
  QCoro::Task<PlanDetailRef> getPlanDetail(qint64 planId, int pageNo, int) override {
    PlanDetail plan;
    plan.planId = planId;
    plan.planName = QStringLiteral("晨读计划");
    plan.planType = QStringLiteral("private");
    plan.currentDay = 1;
    plan.hasMoreDays = pageNo < 2;
    StudyPlanDay day;
    day.dayNum = pageNo;
    day.taskCount = 4;
    auto task = [](std::optional<qint64> id, qint64 resource, const char* type) {
      TaskItem t;
      t.taskId = id;
      t.resourceId = resource;
      t.resourceType = QString::fromLatin1(type);
      t.title = QStringLiteral("任务 %1").arg(resource);
      return t;
    };
    day.items = {task(std::nullopt, 11, "song"), task(std::nullopt, 11, "picture_book"), task(5, 12, "video"),
                 task(6, 13, "download_resource")};
    plan.days = {day};
    co_return std::make_shared<const PlanDetail>(plan);
  }
  QCoro::Task<DailyTasksDataRef> getDailyTasks(std::optional<QString>) override { throw std::logic_error("unused"); }
  QCoro::Task<TaskCalendarEntity> getTaskCalendar(QString) override { throw std::logic_error("unused"); }
  QCoro::Task<PublicPlanPage> getPublicPlans(QString, int, int) override { throw std::logic_error("unused"); }
  QCoro::Task<MyPlanPageRef> getMyPlans(int, int, std::optional<QString>) override { throw std::logic_error("unused"); }
  QCoro::Task<qint64> joinPlan(qint64) override { throw std::logic_error("unused"); }
  QCoro::Task<CreatePlanResult> createPlan(QString, std::vector<PlanResourceSelection>, int, QString, QString) override {
    throw std::logic_error("unused");
  }
  QCoro::Task<void> deletePlan(qint64) override { throw std::logic_error("unused"); }
  QCoro::Task<WeeklyOverviewRef> getOverview() override { throw std::logic_error("unused"); }
  QCoro::Task<TaskCompleteResult> completeTask(qint64) override { throw std::logic_error("unused"); }
};

class PlanDetailPageStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StudyPlanCompletedTaskSessionCache::clear();
    bloc = new PlanDetailBloc(std::make_shared<InstantPlanRepository>(), {}, &page);
    PlanDetailPageState::Collaborators collaborators;
    collaborators.targets = [] { return TaskNavigationTargets{}; };
    collaborators.playTracks = [this](const MusicPlayerInitializeFromTracksEvent& e) { played.push_back(e); };
    collaborators.router = [] { return static_cast<Router*>(nullptr); };
    state = new PlanDetailPageState(bloc, 9, &page, collaborators);
    bloc->loadPlanDetail(9);
    QCoreApplication::processEvents();
    ASSERT_EQ(state->status(), QStringLiteral("loaded"));
  }
  void TearDown() override { StudyPlanCompletedTaskSessionCache::clear(); }

  QVariantMap card(int day, int index) const {
    for (const QVariant& row : state->days())
      if (row.toMap().value(QStringLiteral("dayNum")).toInt() == day)
        return row.toMap().value(QStringLiteral("tasks")).toList().value(index).toMap();
    return {};
  }
  bool selected(int day, int index) const { return card(day, index).value(QStringLiteral("selected")).toBool(); }

  QObject page;
  PlanDetailBloc* bloc = nullptr;
  PlanDetailPageState* state = nullptr;
  std::vector<MusicPlayerInitializeFromTracksEvent> played;
};

TEST_F(PlanDetailPageStateTest, PicksAreKeyedByTheTaskAndPlayedInPickedOrder) {
  EXPECT_TRUE(state->showDelete());
  state->enterEarTraining();
  state->tapTask(1, 0);
  EXPECT_TRUE(selected(1, 0));
  EXPECT_FALSE(selected(1, 1)) << "another task without an id and with the same resource is not picked";
  state->tapTask(1, 3);  // not playable
  EXPECT_EQ(state->selectedCount(), 1);
  state->tapTask(1, 2);
  state->tapTask(1, 0);
  state->tapTask(1, 0);
  EXPECT_EQ(state->selectedCount(), 2);
  state->startEarTraining();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].playlistName, QStringLiteral("晨读计划"));
  ASSERT_EQ(played[0].tracks.size(), 2u);
  EXPECT_EQ(played[0].tracks[0].id, QStringLiteral("12"));
  EXPECT_EQ(played[0].tracks[1].id, QStringLiteral("11"));
  EXPECT_EQ(played[0].tracks[1].resourceType, QStringLiteral("song"));
  EXPECT_FALSE(state->isEarTrainingMode());
  EXPECT_EQ(state->selectedCount(), 0);
}

TEST_F(PlanDetailPageStateTest, CompletionMarksMatchRealTaskIdsOnly) {
  bloc->updateLocalCompletedTasks({0, 5});
  QCoreApplication::processEvents();
  EXPECT_FALSE(card(1, 0).value(QStringLiteral("completed")).toBool()) << "a task without an id is not task 0";
  EXPECT_FALSE(card(1, 1).value(QStringLiteral("completed")).toBool());
  EXPECT_TRUE(card(1, 2).value(QStringLiteral("completed")).toBool());
}

TEST_F(PlanDetailPageStateTest, ALaterPageEndsTheFooterWithWhatRemains) {
  std::vector<bool> finished;
  QObject::connect(state, &PlanDetailPageState::loadMoreFinished, [&](bool more) { finished.push_back(more); });
  state->loadMore();
  QCoreApplication::processEvents();
  EXPECT_EQ(finished, (std::vector<bool>{false}));
  EXPECT_EQ(state->days().size(), 2);
  EXPECT_EQ(state->days().last().toMap().value(QStringLiteral("isLast")), QVariant(true));
}

}  // namespace
}  // namespace lk
