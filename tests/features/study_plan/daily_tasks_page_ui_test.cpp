// The daily-tasks page in a real window over a repository that answers at
// once, on a manual clock (Wednesday 5 March 2025): the week strip's title,
// marks, taps and swipes (43 pixels do nothing, 44 change the week), the
// selection bar and ear training, and pull-to-refresh that is listening
// before it asks.
#include "features/study_plan/domain/entities/study_plan_task_date.h"
#include "features/study_plan/presentation/pages/daily_tasks_page_state.h"
#include "features/study_plan/presentation/utils/study_plan_completed_task_session_cache.h"
#include "platform/time/clock.h"
#include "tests/support/qml_warning_guard.h"
#include "tests/support/signal_wait.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace lk {
namespace {

// Answers every day and week at once; a day fails while `failDays` is set.
class InstantDailyTasksRepository : public StudyPlanRepository {
 public:
  bool failDays = false;
  int dayCalls = 0;

  static DailyTaskRef task(qint64 id, const char* type, bool done = false) {
    auto t = std::make_shared<DailyTask>();
    t->taskId = id;
    t->resourceId = id * 10;
    t->resourceType = QString::fromLatin1(type);
    t->title = QStringLiteral("任务 %1").arg(id);
    t->isCompleted = done;
    t->planName = QStringLiteral("每日绘本精读");
    return t;
  }

  QCoro::Task<DailyTasksDataRef> getDailyTasks(std::optional<QString> date) override {
    ++dayCalls;
    if (failDays) throw std::runtime_error("获取学习任务失败: busy");
    DailyTasksData data;
    data.queryDate = date.value_or(QStringLiteral("2025-03-05"));
    data.tasks = {task(1, "picture_book", true), task(2, "song"), task(3, "video"), task(4, "picture_book_album")};
    data.totalCount = 4;
    data.completedCount = 1;
    data.planGroups = {PlanTaskGroup{7, QStringLiteral("每日绘本精读"), {}, QStringLiteral("private"), 3, 4, 1, data.tasks}};
    co_return std::make_shared<const DailyTasksData>(data);
  }
  QCoro::Task<TaskCalendarEntity> getTaskCalendar(QString weekStartDate) override {
    const QDate monday = *StudyPlanTaskDate::parseDate(weekStartDate);
    const QDate today(2025, 3, 5);
    TaskCalendarEntity week{QStringLiteral("2025-03-05"), weekStartDate, StudyPlanTaskDate::dateKey(monday.addDays(6)), {}};
    for (int i = 0; i < 7; ++i) {
      const QDate d = monday.addDays(i);
      const QString status = d > today                ? QStringLiteral("future")
                             : d == QDate(2025, 3, 4) ? QStringLiteral("incomplete")
                                                      : QStringLiteral("completed");
      week.days.push_back({StudyPlanTaskDate::dateKey(d), 4, 4, status});
    }
    co_return week;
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

class DailyTasksPageUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StudyPlanCompletedTaskSessionCache::clear();
    clock.setNow(QDateTime(QDate(2025, 3, 5), QTime(4, 0), Qt::UTC));
    Clock::setShared(&clock);
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine, QUrl(QStringLiteral(
                                         "qrc:/Tavikora/features/study_plan/presentation/pages/DailyTasksPage.qml")));
    page.reset(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(page) << component.errorString().toStdString();
    repository = std::make_shared<InstantDailyTasksRepository>();
    bloc = new DailyTasksBloc(repository, page.get());
    DailyTasksPageState::Collaborators collaborators;
    collaborators.targets = [] { return TaskNavigationTargets{}; };
    collaborators.playTracks = [this](const MusicPlayerInitializeFromTracksEvent& e) { played.push_back(e); };
    state = new DailyTasksPageState(bloc, page.get(), collaborators);
    bloc->add(dailyTasks::LoadDailyTasksDataEvent{});
    page->setProperty("pageState", QVariant::fromValue(state));
    window.resize(375, 812);
    page->setSize(QSizeF(375, 812));
    page->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("daily-tasks-2025-03-05") != nullptr; }, 5000));
  }
  void TearDown() override {
    EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
    page.reset();
    QCoreApplication::processEvents();
    Clock::setShared(nullptr);
    StudyPlanCompletedTaskSessionCache::clear();
  }
  static QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (root->objectName() == name && root->isVisible()) return root;
    for (QQuickItem* child : root->childItems())
      if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
  }
  QQuickItem* item(const QString& name) { return findItem(window.contentItem(), name); }
  QString text(const QString& name) {
    QQuickItem* i = item(name);
    return i ? i->property("text").toString() : QString();
  }
  QPoint centre(QQuickItem* target) {
    return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
  }
  void click(const QString& name) {
    QQuickItem* target = item(name);
    ASSERT_TRUE(target) << name.toStdString();
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre(target));
    QTest::qWait(30);
  }
  // A horizontal swipe of `dx` pixels across the days.
  void swipe(int dx) {
    const QPoint from = centre(item(QStringLiteral("task-week-days"))) - QPoint(dx / 2, 0);
    QTest::mousePress(&window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) QTest::mouseMove(&window, from + QPoint(dx * step / 4, 0), 5);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, from + QPoint(dx, 0), 5);
    QTest::qWait(30);
  }
  QString weekTitle() { return text(QStringLiteral("task-week-title")); }

  test::QmlWarningGuard guard;
  ManualClock clock;
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QQuickItem> page;
  std::shared_ptr<InstantDailyTasksRepository> repository;
  DailyTasksBloc* bloc = nullptr;
  DailyTasksPageState* state = nullptr;
  std::vector<MusicPlayerInitializeFromTracksEvent> played;
};

TEST_F(DailyTasksPageUiTest, WeekStripMarksTapsAndSwipes) {
  EXPECT_EQ(weekTitle(), QStringLiteral("2025年3月3日 — 9日"));
  EXPECT_EQ(text(QStringLiteral("daily-tasks-selected-day")), QStringLiteral("2025年3月5日 · 今天"));
  EXPECT_FALSE(item(QStringLiteral("daily-tasks-back-to-today")));
  EXPECT_TRUE(item(QStringLiteral("task-incomplete-2025-03-04")));
  EXPECT_FALSE(item(QStringLiteral("task-incomplete-2025-03-03")));
  EXPECT_FALSE(item(QStringLiteral("task-week-next"))->isEnabled());
  QStringList labels;
  for (const QVariant& day : state->weekDays()) labels << day.toMap().value(QStringLiteral("accessibleLabel")).toString();
  EXPECT_EQ(labels.mid(1, 3), (QStringList{QStringLiteral("2025-03-04，有未完成任务"), QStringLiteral("2025-03-05，全部完成"),
                                          QStringLiteral("2025-03-06，未来日期不可查询")}));

  // A future day does not react; an earlier one is shown with the way back.
  click(QStringLiteral("task-date-2025-03-06"));
  EXPECT_EQ(state->selectedDateKey(), QStringLiteral("2025-03-05"));
  click(QStringLiteral("task-date-2025-03-04"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("daily-tasks-2025-03-04")) != nullptr; }, 3000));
  EXPECT_EQ(text(QStringLiteral("daily-tasks-selected-day")), QStringLiteral("2025年3月4日"));
  click(QStringLiteral("daily-tasks-back-to-today"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return state->isTodaySelected(); }, 3000));

  swipe(43);
  EXPECT_EQ(weekTitle(), QStringLiteral("2025年3月3日 — 9日")) << "43 pixels are not a swipe";
  swipe(-60);
  EXPECT_EQ(weekTitle(), QStringLiteral("2025年3月3日 — 9日")) << "the next week is not open";
  swipe(44);
  ASSERT_TRUE(QTest::qWaitFor([&] { return weekTitle() == QStringLiteral("2025年2月24日 — 3月2日"); }, 3000));
  EXPECT_EQ(state->selectedDateKey(), QStringLiteral("2025-02-26"));
  EXPECT_TRUE(item(QStringLiteral("task-week-next"))->isEnabled());
  swipe(-44);
  ASSERT_TRUE(QTest::qWaitFor([&] { return weekTitle() == QStringLiteral("2025年3月3日 — 9日"); }, 3000));
  EXPECT_EQ(state->selectedDateKey(), QStringLiteral("2025-03-05"));
}

TEST_F(DailyTasksPageUiTest, SelectionBarCountsPlayablePicksAndStartsEarTraining) {
  ASSERT_TRUE(item(QStringLiteral("daily-tasks-ear-training")));
  EXPECT_TRUE(item(QStringLiteral("daily-task-1"))->property("isCompleted").toBool());
  click(QStringLiteral("daily-tasks-ear-training"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("daily-tasks-ear-training-start")) != nullptr; }, 3000));
  QQuickItem* start = item(QStringLiteral("daily-tasks-ear-training-start"));
  EXPECT_EQ(start->property("label").toString(), QStringLiteral("开始磨耳朵[0]"));
  EXPECT_FALSE(start->isEnabled());
  click(QStringLiteral("daily-tasks-ear-training-start"));
  EXPECT_TRUE(played.empty());

  click(QStringLiteral("daily-task-4"));  // an album task is not playable
  click(QStringLiteral("daily-task-3"));
  click(QStringLiteral("daily-task-1"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return start->property("label").toString() == QStringLiteral("开始磨耳朵[2]"); }, 3000));
  EXPECT_TRUE(item(QStringLiteral("daily-task-3"))->property("isSelected").toBool());
  click(QStringLiteral("daily-tasks-ear-training-start"));
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].playlistName, QStringLiteral("2025-03-05 学习任务"));
  ASSERT_EQ(played[0].tracks.size(), 2u);
  EXPECT_EQ(played[0].tracks[0].id, QStringLiteral("10"));  // the day's order, not the picked order
  EXPECT_EQ(played[0].tracks[1].id, QStringLiteral("30"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state->isEarTrainingMode(); }, 3000));
  QTest::qWait(100);
  const QString dir = qEnvironmentVariable("LK_TEST_BINARY_DIR") + QStringLiteral("/screenshots");
  QDir().mkpath(dir);
  EXPECT_TRUE(window.grabWindow().save(dir + QStringLiteral("/daily_tasks_phone.png")));
}

TEST_F(DailyTasksPageUiTest, PullToRefreshListensBeforeItAsks) {
  QSignalSpy finished(state, &DailyTasksPageState::refreshFinished);
  // The controller answers inside the call: the answer still reaches the caller.
  const int first = state->pullToRefresh();
  ASSERT_TRUE(test::waitUntilSignalled(state, &DailyTasksPageState::refreshFinished, [&] { return finished.size() == 1; }, 5000));
  EXPECT_EQ(finished[0][0].toInt(), first);
  EXPECT_TRUE(finished[0][1].toBool());

  repository->failDays = true;
  const int second = state->pullToRefresh();
  ASSERT_TRUE(test::waitUntilSignalled(state, &DailyTasksPageState::refreshFinished, [&] { return finished.size() == 2; }, 5000));
  EXPECT_EQ(finished[1][0].toInt(), second);
  EXPECT_FALSE(finished[1][1].toBool());
  QTest::qWait(30);
  EXPECT_TRUE(item(QStringLiteral("daily-tasks-refresh-failed"))) << "the tasks stay with the failure line";
  EXPECT_TRUE(item(QStringLiteral("daily-task-2")));
}

}  // namespace
}  // namespace lk
