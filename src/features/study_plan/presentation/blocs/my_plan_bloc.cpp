#include "features/study_plan/presentation/blocs/my_plan_bloc.h"

#include "core/error/exception_text.h"
#include "core/services/auth_session_service.h"
#include "features/study_plan/presentation/utils/study_plan_completed_task_session_cache.h"

#include <QDebug>

namespace lk {

// Out of line, so that the app library and a test program beside it share the
// one empty overview (compared by identity); the app binds its own copy of an
// inline function's static.
WeeklyOverviewRef MyPlanLoadedState::emptyOverview() {
  static const WeeklyOverviewRef empty = std::make_shared<const WeeklyOverview>();
  return empty;
}

namespace {

int myPlanRevision() { return AuthSessionService::instance().authSessionRevision(); }

QCoro::Task<WeeklyOverviewRef> myPlanFetchOverview(std::shared_ptr<StudyPlanRepository> repository) {
  try {
    QCoro::Task<WeeklyOverviewRef> request = repository->getOverview();
    WeeklyOverviewRef overview = co_await std::move(request);
    if (overview) co_return overview;
  } catch (...) {
    qInfo().noquote() << "获取本周概览失败:" << exceptionText(std::current_exception());
  }
  co_return MyPlanLoadedState::emptyOverview();
}

struct MyPlanPageOutcome {
  MyPlanPageRef page;
  QString error;
};

QCoro::Task<MyPlanPageOutcome> myPlanFetchPage(std::shared_ptr<StudyPlanRepository> repository, int pageNo) {
  MyPlanPageOutcome outcome;
  try {
    QCoro::Task<MyPlanPageRef> request = repository->getMyPlans(pageNo, MyPlanBloc::kPageSize, std::nullopt);
    outcome.page = co_await std::move(request);
  } catch (...) {
    outcome.error = exceptionText(std::current_exception());
  }
  co_return outcome;
}

// Today's tasks, then the week's calendar on their result without waiting for it.
QCoro::Task<DailyTasksDataRef> myPlanFetchToday(std::shared_ptr<StudyPlanRepository> repository,
                                               studyPlanToday::CalendarResult calendar) {
  QCoro::Task<DailyTasksDataRef> fetch = studyPlanToday::fetchDailyTasks(repository);
  DailyTasksDataRef tasks = co_await std::move(fetch);
  studyPlanToday::startTaskCalendar(repository, tasks, calendar);
  co_return tasks;
}

}  // namespace

MyPlanBloc::MyPlanBloc(std::shared_ptr<StudyPlanRepository> repository, QObject* parent)
    : QObject(parent), Bloc(MyPlanInitialState{}), repository_(std::move(repository)) {
  on<myPlan::LoadMyPlanDataEvent>(&MyPlanBloc::onLoadData);
  on<myPlan::MyPlanResetSessionEvent>(&MyPlanBloc::onResetSession);
  on<myPlan::RefreshMyPlanDataEvent>(&MyPlanBloc::onRefresh);
  on<myPlan::LoadMoreMyPlanEvent>(&MyPlanBloc::onLoadMore);
  on<myPlan::LoadDailyTasksEvent>(&MyPlanBloc::onLoadDailyTasks);
  on<myPlan::UpdateLocalCompletedDailyTasksEvent>(&MyPlanBloc::onUpdateLocalCompletedDailyTasks);
  on<myPlan::SyncCompletedDailyTasksFromSessionEvent>(&MyPlanBloc::onSyncCompletedDailyTasksFromSession);
}

bool MyPlanBloc::staleLoad(int loadGeneration, int revision) const {
  return loadGeneration != loadGeneration_ || revision != myPlanRevision();
}

bool MyPlanBloc::staleDaily(int dailyGeneration, int revision) const {
  return dailyGeneration != dailyTasksGeneration_ || revision != myPlanRevision();
}

QCoro::Task<> MyPlanBloc::loadPage(Emit emitter, bool isRefresh) {
  const int L = ++loadGeneration_;
  const int T = ++dailyTasksGeneration_;
  const int R = myPlanRevision();
  const int V = loaded() ? loaded()->refreshVersion() : 0;
  if (isRefresh && loaded()) {
    emitter(loaded()->copyWith(
        {.refreshFailed = false, .isLoadingMore = false, .taskCalendar = std::optional<TaskCalendarEntity>()}));
  } else {
    emitter(MyPlanLoadingState{});
  }
  const std::shared_ptr<StudyPlanRepository> repository = repository_;
  studyPlanToday::CalendarResult calendar;
  QCoro::Task<WeeklyOverviewRef> overviewTask = myPlanFetchOverview(repository);
  QCoro::Task<MyPlanPageOutcome> pageTask = myPlanFetchPage(repository, 1);
  QCoro::Task<DailyTasksDataRef> todayTask = myPlanFetchToday(repository, calendar);
  const WeeklyOverviewRef overview = co_await std::move(overviewTask);
  const MyPlanPageOutcome page = co_await std::move(pageTask);
  const DailyTasksDataRef today = co_await std::move(todayTask);
  if (emitter.isDone() || staleLoad(L, R)) co_return;
  if (!page.page) {
    qInfo().noquote() << "加载个人计划失败:" << page.error;
    if (isRefresh && loaded()) {
      emitter(loaded()->copyWith({.refreshFailed = true, .refreshVersion = V + 1}));
    } else {
      emitter(MyPlanErrorState{QStringLiteral("加载失败: ") + page.error});
    }
    co_return;
  }
  DailyTasksDataRef dailyTasks;
  std::optional<TaskCalendarEntity> taskCalendar;
  if (dailyTasksGeneration_ == T) {
    dailyTasks = today;
  } else if (const MyPlanLoadedState* current = loaded()) {
    // A today's-tasks reload started meanwhile: its tasks and calendar win.
    dailyTasks = current->dailyTasksData();
    taskCalendar = current->taskCalendar();
  }
  const MyPlanLoadedState next = MyPlanLoadedState(overview).copyWith({
      .plans = page.page->items,
      .refreshFailed = false,
      .pageNo = page.page->pageNo,
      .hasMore = page.page->hasMore,
      .isLoadingMore = false,
      .total = page.page->total,
      .refreshVersion = isRefresh ? V + 1 : V,
      .dailyTasksData = dailyTasks,
      .taskCalendar = taskCalendar,
      .localCompletedDailyTaskIds = StudyPlanCompletedTaskSessionCache::snapshotSet(),
  });
  emitter(next);
  QCoro::Task<> publish = publishTaskCalendar(emitter, calendar, T, R);
  co_await std::move(publish);
}

QCoro::Task<> MyPlanBloc::publishTaskCalendar(Emit emitter, studyPlanToday::CalendarResult calendar, int dailyGeneration,
                                              int revision) {
  QCoro::Task<std::optional<TaskCalendarEntity>> pending = calendar.future();
  const std::optional<TaskCalendarEntity> result = co_await std::move(pending);
  if (emitter.isDone() || staleDaily(dailyGeneration, revision) || !loaded()) co_return;
  emitter(loaded()->copyWith({.taskCalendar = result}));
}

QCoro::Task<> MyPlanBloc::onLoadData(const myPlan::LoadMyPlanDataEvent&, Emit& emitter) {
  QCoro::Task<> load = loadPage(emitter, false);
  co_await std::move(load);
}

QCoro::Task<> MyPlanBloc::onRefresh(const myPlan::RefreshMyPlanDataEvent&, Emit& emitter) {
  QCoro::Task<> load = loadPage(emitter, true);
  co_await std::move(load);
}

QCoro::Task<> MyPlanBloc::onResetSession(const myPlan::MyPlanResetSessionEvent&, Emit& emitter) {
  ++loadGeneration_;
  ++dailyTasksGeneration_;
  emitter(MyPlanInitialState{});
  co_return;
}

QCoro::Task<> MyPlanBloc::onLoadMore(const myPlan::LoadMoreMyPlanEvent&, Emit& emitter) {
  const MyPlanLoadedState* s = loaded();
  if (!s || s->isLoadingMore() || !s->hasMore()) co_return;
  const int L = loadGeneration_;
  const int R = myPlanRevision();
  const qint64 pageNo = s->pageNo() + 1;
  emitter(s->copyWith({.isLoadingMore = true}));
  const std::shared_ptr<StudyPlanRepository> repository = repository_;
  QCoro::Task<MyPlanPageOutcome> request = myPlanFetchPage(repository, static_cast<int>(pageNo));
  const MyPlanPageOutcome page = co_await std::move(request);
  if (emitter.isDone()) co_return;
  if (!page.page) {
    qInfo().noquote() << "加载更多个人计划失败:" << page.error;
    if (staleLoad(L, R) || !loaded()) co_return;
    emitter(loaded()->copyWith({.isLoadingMore = false}));
    co_return;
  }
  if (staleLoad(L, R) || !loaded()) co_return;
  // Repeats stay: the list shows what the service paged.
  std::vector<MyPlan> plans = loaded()->plans();
  plans.insert(plans.end(), page.page->items.begin(), page.page->items.end());
  emitter(loaded()->copyWith({.plans = std::move(plans),
                              .pageNo = pageNo,
                              .hasMore = page.page->hasMore,
                              .isLoadingMore = false,
                              .total = page.page->total}));
}

QCoro::Task<> MyPlanBloc::onLoadDailyTasks(const myPlan::LoadDailyTasksEvent&, Emit& emitter) {
  if (!loaded()) co_return;
  const int T = ++dailyTasksGeneration_;
  const int R = myPlanRevision();
  emitter(loaded()->copyWith({.taskCalendar = std::optional<TaskCalendarEntity>()}));
  const std::shared_ptr<StudyPlanRepository> repository = repository_;
  studyPlanToday::CalendarResult calendar;
  QCoro::Task<DailyTasksDataRef> fetch = myPlanFetchToday(repository, calendar);
  const DailyTasksDataRef tasks = co_await std::move(fetch);
  if (emitter.isDone() || staleDaily(T, R) || !loaded()) co_return;
  emitter(loaded()->copyWith({.dailyTasksData = tasks}));
  QCoro::Task<> publish = publishTaskCalendar(emitter, calendar, T, R);
  co_await std::move(publish);
}

QCoro::Task<> MyPlanBloc::onUpdateLocalCompletedDailyTasks(const myPlan::UpdateLocalCompletedDailyTasksEvent& event,
                                                           Emit& emitter) {
  const MyPlanLoadedState* s = loaded();
  if (!s) co_return;
  StudyPlanCompletedTaskSessionCache::addAll(event.taskIds);
  QSet<qint64> ids = s->localCompletedDailyTaskIds();
  ids.unite(event.taskIds);
  emitter(s->copyWith({.localCompletedDailyTaskIds = std::move(ids)}));
}

QCoro::Task<> MyPlanBloc::onSyncCompletedDailyTasksFromSession(const myPlan::SyncCompletedDailyTasksFromSessionEvent&,
                                                               Emit& emitter) {
  const MyPlanLoadedState* s = loaded();
  if (!s) co_return;
  const QSet<qint64> snapshot = StudyPlanCompletedTaskSessionCache::snapshotSet();
  if (snapshot.isEmpty()) co_return;
  QSet<qint64> ids = s->localCompletedDailyTaskIds();
  ids.unite(snapshot);
  if (ids.size() <= s->localCompletedDailyTaskIds().size()) co_return;
  emitter(s->copyWith({.localCompletedDailyTaskIds = std::move(ids)}));
}

}  // namespace lk
