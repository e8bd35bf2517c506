// The daily-tasks controller over a repository whose replies the test releases
// by hand, in any order, on a manual clock: the service's day and week winning
// over the device's, late replies dropped, the calendar patched only by a newer
// day, completions merged then reloaded, selection mode, and refresh outcomes.
#include "features/study_plan/domain/entities/study_plan_task_date.h"
#include "features/study_plan/domain/repositories/study_plan_repository.h"
#include "features/study_plan/presentation/blocs/daily_tasks_bloc.h"
#include "features/study_plan/presentation/utils/study_plan_completed_task_session_cache.h"
#include "platform/storage/async_completer.h"
#include "platform/time/clock.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace lk {
namespace {

using namespace dailyTasks;

// Day and week replies wait until the test releases them.
class HeldDailyTasksRepository : public StudyPlanRepository {
 public:
  struct DayCall {
    std::optional<QString> date;
    AsyncCompleter<DailyTasksDataRef> reply;
  };
  struct WeekCall {
    QString weekStart;
    AsyncCompleter<TaskCalendarEntity> reply;
  };
  std::vector<DayCall> days;
  std::vector<WeekCall> weeks;

  QCoro::Task<DailyTasksDataRef> getDailyTasks(std::optional<QString> date) override {
    AsyncCompleter<DailyTasksDataRef> reply;
    days.push_back({date, reply});
    DailyTasksDataRef value = co_await reply.future();
    co_return value;
  }
  QCoro::Task<TaskCalendarEntity> getTaskCalendar(QString weekStartDate) override {
    AsyncCompleter<TaskCalendarEntity> reply;
    weeks.push_back({weekStartDate, reply});
    TaskCalendarEntity value = co_await reply.future();
    co_return value;
  }
  QCoro::Task<PublicPlanPage> getPublicPlans(QString, int, int) override { throw std::logic_error("unused"); }
  QCoro::Task<MyPlanPageRef> getMyPlans(int, int, std::optional<QString>) override { throw std::logic_error("unused"); }
  QCoro::Task<PlanDetailRef> getPlanDetail(qint64, int, int) override { throw std::logic_error("unused"); }
  QCoro::Task<qint64> joinPlan(qint64) override { throw std::logic_error("unused"); }
  QCoro::Task<CreatePlanResult> createPlan(QString, std::vector<PlanResourceSelection>, int, QString, QString) override {
    throw std::logic_error("unused");
  }
  QCoro::Task<void> deletePlan(qint64) override { throw std::logic_error("unused"); }
  QCoro::Task<WeeklyOverviewRef> getOverview() override { throw std::logic_error("unused"); }
  QCoro::Task<TaskCompleteResult> completeTask(qint64) override { throw std::logic_error("unused"); }
};

DailyTaskRef dailyTask(qint64 id, const char* type, bool done = false) {
  auto task = std::make_shared<DailyTask>();
  task->taskId = id;
  task->resourceId = id * 10;
  task->resourceType = QString::fromLatin1(type);
  task->isCompleted = done;
  return task;
}

// One plan's day: a picture book (done when `done` > 0), a song and an album task.
DailyTasksDataRef dailyDay(std::optional<QString> queryDate, int done = 0) {
  DailyTasksData data;
  data.queryDate = std::move(queryDate);
  data.tasks = {dailyTask(1, "picture_book", done > 0), dailyTask(2, "song"), dailyTask(3, "picture_book_album")};
  data.totalCount = 3;
  data.completedCount = done;
  data.planGroups = {PlanTaskGroup{7, QStringLiteral("P"), {}, QStringLiteral("x"), 1, 3, done, data.tasks}};
  return std::make_shared<const DailyTasksData>(data);
}

TaskCalendarEntity dailyWeek(const char* today, const QDate& monday) {
  TaskCalendarEntity week{QString::fromLatin1(today), StudyPlanTaskDate::dateKey(monday),
                          StudyPlanTaskDate::dateKey(monday.addDays(6)), {}};
  const QDate todayDate = *StudyPlanTaskDate::parseDate(week.today);
  for (int i = 0; i < 7; ++i) {
    const QDate d = monday.addDays(i);
    week.days.push_back({StudyPlanTaskDate::dateKey(d), 2, 2, d > todayDate ? QStringLiteral("future") : QStringLiteral("completed")});
  }
  return week;
}

class DailyTasksBlocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StudyPlanCompletedTaskSessionCache::clear();
    // Wednesday 5 March 2025, 12:00 in UTC+8.
    clock.setNow(QDateTime(QDate(2025, 3, 5), QTime(4, 0), Qt::UTC));
    Clock::setShared(&clock);
    repository = std::make_shared<HeldDailyTasksRepository>();
    bloc = std::make_unique<DailyTasksBloc>(repository);
  }
  void TearDown() override {
    bloc.reset();
    for (auto& d : repository->days) d.reply.fail(std::make_exception_ptr(std::runtime_error("gone")));
    for (auto& w : repository->weeks) w.reply.fail(std::make_exception_ptr(std::runtime_error("gone")));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    Clock::setShared(nullptr);
    StudyPlanCompletedTaskSessionCache::clear();
  }
  const DailyTasksLoadedState& s() const { return *bloc->loaded(); }
  static void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  void releaseDay(std::size_t i, DailyTasksDataRef data) {
    repository->days.at(i).reply.complete(std::move(data));
    settle();
  }
  void releaseWeek(std::size_t i, TaskCalendarEntity week) {
    repository->weeks.at(i).reply.complete(std::move(week));
    settle();
  }
  void failDay(std::size_t i) {
    repository->days.at(i).reply.fail(std::make_exception_ptr(std::runtime_error("获取学习任务失败: x")));
    settle();
  }
  // Loaded on Wednesday 5 March with both replies in.
  void loadWednesday() {
    bloc->add(LoadDailyTasksDataEvent{});
    releaseDay(0, dailyDay(QStringLiteral("2025-03-05")));
    releaseWeek(0, dailyWeek("2025-03-05", QDate(2025, 3, 3)));
    ASSERT_TRUE(s().data && s().calendar);
  }
  const TaskCalendarDayEntity& calendarDay(const char* date) const {
    for (const auto& d : s().calendar->days)
      if (d.date == QLatin1String(date)) return d;
    throw std::out_of_range(date);
  }

  ManualClock clock;
  std::shared_ptr<HeldDailyTasksRepository> repository;
  std::unique_ptr<DailyTasksBloc> bloc;
};

TEST_F(DailyTasksBlocTest, TheServicesDayInAnotherWeekMovesTheWeekAndDropsTheFirstWeekReply) {
  clock.setNow(QDateTime(QDate(2025, 3, 2), QTime(16, 30), Qt::UTC));  // Monday 3 March, 00:30 in UTC+8
  bloc->add(LoadDailyTasksDataEvent{});
  EXPECT_EQ(s().selectedDate, QDate(2025, 3, 3));
  ASSERT_EQ(repository->days.size(), 1u);
  EXPECT_EQ(repository->days[0].date, std::nullopt) << "the first day load asks for the service's today";
  EXPECT_EQ(repository->weeks[0].weekStart, QStringLiteral("2025-03-03"));
  releaseDay(0, dailyDay(QStringLiteral("2025-03-02")));
  EXPECT_EQ(s().selectedDate, QDate(2025, 3, 2));
  EXPECT_EQ(s().today, QDate(2025, 3, 2));
  EXPECT_EQ(s().visibleWeekStart, QDate(2025, 2, 24));
  ASSERT_EQ(repository->weeks.size(), 2u);
  EXPECT_EQ(repository->weeks[1].weekStart, QStringLiteral("2025-02-24"));
  releaseWeek(0, dailyWeek("2025-03-03", QDate(2025, 3, 3)));
  EXPECT_FALSE(s().calendar) << "the device's week is dropped";
  releaseWeek(1, dailyWeek("2025-03-02", QDate(2025, 2, 24)));
  ASSERT_TRUE(s().calendar);
  EXPECT_EQ(s().calendar->weekStartDate, QStringLiteral("2025-02-24"));
  EXPECT_EQ(calendarDay("2025-03-02").status, QStringLiteral("completed"))
      << "no day reply came after this week load started: the service's own status";
}

TEST_F(DailyTasksBlocTest, AWeekReplyBehindTheDeviceResetsToTheServicesToday) {
  bloc->add(LoadDailyTasksDataEvent{});
  releaseDay(0, dailyDay(std::nullopt));
  EXPECT_EQ(s().selectedDate, QDate(2025, 3, 5)) << "no queryDate: the device's day stays";
  bloc->add(ToggleEarTrainingModeEvent{});
  ASSERT_TRUE(s().isEarTrainingMode);
  releaseWeek(0, dailyWeek("2025-03-04", QDate(2025, 3, 3)));
  EXPECT_EQ(s().selectedDate, QDate(2025, 3, 4));
  EXPECT_EQ(s().today, QDate(2025, 3, 4));
  EXPECT_FALSE(s().data);
  EXPECT_FALSE(s().isEarTrainingMode);
  ASSERT_EQ(repository->days.size(), 2u);
  EXPECT_EQ(repository->days[1].date, QStringLiteral("2025-03-04"));
  EXPECT_EQ(repository->weeks.size(), 2u);

  // An unreadable today is a week error and keeps the calendar as it was.
  releaseWeek(1, dailyWeek("2025-03-04", QDate(2025, 3, 3)));
  const auto calendar = s().calendar;
  bloc->add(DailyTasksRetryWeekEvent{});
  TaskCalendarEntity broken = dailyWeek("2025-03-04", QDate(2025, 3, 3));
  broken.today = QStringLiteral("soon");
  releaseWeek(2, broken);
  EXPECT_EQ(s().weekError, DailyTasksBloc::kWeekError);
  EXPECT_EQ(s().calendar, calendar);
}

TEST_F(DailyTasksBlocTest, TheCalendarTakesTheDaysCountsOnlyFromANewerDayReply) {
  loadWednesday();
  // Day first, then week: the week reply is patched with the day's counts.
  bloc->add(RefreshDailyTasksDataEvent{});
  releaseDay(1, dailyDay(QStringLiteral("2025-03-05"), 1));
  releaseWeek(1, dailyWeek("2025-03-05", QDate(2025, 3, 3)));
  EXPECT_EQ(calendarDay("2025-03-05").status, QStringLiteral("incomplete"));
  EXPECT_EQ(calendarDay("2025-03-05").completedCount, 1);
  EXPECT_EQ(s().refreshVersion, 1);
  EXPECT_FALSE(s().refreshFailed);

  // Week first: used as it comes, then the day load patches it.
  bloc->add(RefreshDailyTasksDataEvent{});
  releaseWeek(2, dailyWeek("2025-03-05", QDate(2025, 3, 3)));
  EXPECT_EQ(calendarDay("2025-03-05").status, QStringLiteral("completed"));
  EXPECT_EQ(s().refreshVersion, 1) << "the refresh waits for both";
  failDay(2);
  EXPECT_EQ(s().detailError, DailyTasksBloc::kDetailError);
  EXPECT_TRUE(s().data) << "a failed refresh keeps the tasks";
  EXPECT_EQ(s().refreshVersion, 2);
  EXPECT_TRUE(s().refreshFailed);
}

TEST_F(DailyTasksBlocTest, CompletionsAreMergedAtOnceThenReloaded) {
  loadWednesday();
  const DailyTasksDataRef before = s().data;
  bloc->add(UpdateLocalCompletedTasksEvent{{1, 2}, QDate(2025, 3, 5)});
  EXPECT_TRUE(s().data->tasks[0]->isCompleted);
  EXPECT_TRUE(s().data->tasks[1]->isCompleted);
  EXPECT_EQ(s().data->completedCount, 2);
  EXPECT_EQ(s().data->planGroups[0].completedCount, 2);
  EXPECT_EQ(s().data->planGroups[0].tasks[1], s().data->tasks[1]) << "groups share the new objects";
  EXPECT_EQ(s().data->planGroups[0].taskCount, 3);
  EXPECT_FALSE(before->tasks[0]->isCompleted) << "the old reply is untouched";
  EXPECT_EQ(calendarDay("2025-03-05").status, QStringLiteral("incomplete"));
  EXPECT_EQ(calendarDay("2025-03-05").completedCount, 2);
  EXPECT_EQ(s().localCompletedTaskIds, (QSet<qint64>{1, 2}));
  EXPECT_EQ(repository->days.size(), 2u) << "then the service's counts are asked for";
  EXPECT_EQ(repository->weeks.size(), 2u);
  releaseDay(1, dailyDay(QStringLiteral("2025-03-05")));
  EXPECT_TRUE(s().data->tasks[0]->isCompleted) << "the session's ids are merged into every reply";

  bloc->add(UpdateLocalCompletedTasksEvent{{5}, QDate(2025, 3, 3)});
  EXPECT_EQ(repository->days.size(), 2u);
  EXPECT_EQ(repository->weeks.size(), 3u) << "another day of the week: the week only";
  bloc->add(UpdateLocalCompletedTasksEvent{{6}, QDate(2025, 2, 20)});
  EXPECT_EQ(repository->weeks.size(), 3u);
  EXPECT_TRUE(StudyPlanCompletedTaskSessionCache::contains(6));
}

TEST_F(DailyTasksBlocTest, DaysAndWeeksChangeWithinTheirLimitsAndEndSelectionMode) {
  loadWednesday();
  bloc->add(DailyTasksSelectDateEvent{QDate(2025, 3, 6)});
  bloc->add(DailyTasksSelectDateEvent{QDate(2025, 3, 5)});
  bloc->add(DailyTasksChangeWeekEvent{QDate(2025, 3, 12)});
  EXPECT_EQ(repository->days.size(), 1u) << "later days, the shown day and later weeks are refused";

  bloc->add(ToggleEarTrainingModeEvent{});
  bloc->add(ToggleTaskSelectionEvent{2});
  bloc->add(ToggleTaskSelectionEvent{1});
  bloc->add(ToggleTaskSelectionEvent{3});   // not playable
  bloc->add(ToggleTaskSelectionEvent{99});  // not in the day
  EXPECT_EQ(s().selectedTaskIds, (QList<qint64>{2, 1}));
  bloc->add(ToggleTaskSelectionEvent{2});
  EXPECT_EQ(s().selectedTaskIds, QList<qint64>{1});

  // A day of the same week keeps the calendar; a day reply for an older selection is dropped.
  bloc->add(DailyTasksSelectDateEvent{QDate(2025, 3, 3)});
  EXPECT_FALSE(s().isEarTrainingMode);
  EXPECT_TRUE(s().selectedTaskIds.isEmpty());
  EXPECT_TRUE(s().calendar);
  EXPECT_EQ(repository->weeks.size(), 1u);
  bloc->add(DailyTasksSelectDateEvent{QDate(2025, 3, 4)});
  releaseDay(1, dailyDay(QStringLiteral("2025-03-03"), 1));
  EXPECT_FALSE(s().data) << "the 3rd's reply came after the 4th was chosen";
  releaseDay(2, dailyDay(QStringLiteral("2025-03-04")));
  EXPECT_TRUE(s().data);

  // A past week keeps the weekday; back in this week a later weekday becomes today.
  bloc->add(DailyTasksSelectDateEvent{QDate(2025, 3, 2)});  // Sunday of last week
  EXPECT_EQ(s().visibleWeekStart, QDate(2025, 2, 24));
  EXPECT_FALSE(s().calendar);
  bloc->add(DailyTasksChangeWeekEvent{QDate(2025, 2, 19)});
  EXPECT_EQ(s().selectedDate, QDate(2025, 2, 23));
  bloc->add(DailyTasksChangeWeekEvent{QDate(2025, 3, 3)});
  EXPECT_EQ(s().selectedDate, QDate(2025, 3, 5));
  EXPECT_EQ(s().visibleWeekStart, QDate(2025, 3, 3));
}

TEST_F(DailyTasksBlocTest, EarTrainingNeedsADayWithTasks) {
  bloc->add(LoadDailyTasksDataEvent{});
  bloc->add(ToggleEarTrainingModeEvent{});
  EXPECT_FALSE(s().isEarTrainingMode) << "before the first day reply";
  DailyTasksData empty;
  releaseDay(0, std::make_shared<const DailyTasksData>(empty));
  bloc->add(ToggleEarTrainingModeEvent{});
  EXPECT_FALSE(s().isEarTrainingMode) << "no tasks";
  bloc->add(DailyTasksSelectDateEvent{QDate(2025, 3, 5)});
  EXPECT_EQ(repository->days.size(), 1u) << "the shown day without an error";
}

}  // namespace
}  // namespace lk
