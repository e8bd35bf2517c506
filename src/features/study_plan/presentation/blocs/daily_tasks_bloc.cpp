#include "features/study_plan/presentation/blocs/daily_tasks_bloc.h"

#include "core/error/exception_text.h"
#include "features/study_plan/domain/entities/study_plan_task_date.h"
#include "features/study_plan/presentation/utils/daily_task_ear_training_helper.h"
#include "features/study_plan/presentation/utils/study_plan_completed_task_session_cache.h"

#include <QDebug>

#include <map>

namespace lk {

namespace {

QDate dailyTasksMonday(const QDate& date) { return StudyPlanTaskDate::weekStart(date); }

}  // namespace

DailyTasksBloc::DailyTasksBloc(std::shared_ptr<StudyPlanRepository> repository, QObject* parent)
    : QObject(parent), Bloc(DailyTasksInitialState{}), repository_(std::move(repository)) {
  on<dailyTasks::LoadDailyTasksDataEvent>(&DailyTasksBloc::onLoadData);
  on<dailyTasks::RefreshDailyTasksDataEvent>(&DailyTasksBloc::onRefresh);
  on<dailyTasks::DailyTasksSelectDateEvent>(&DailyTasksBloc::onSelectDate);
  on<dailyTasks::DailyTasksChangeWeekEvent>(&DailyTasksBloc::onChangeWeek);
  on<dailyTasks::DailyTasksRetryWeekEvent>(&DailyTasksBloc::onRetryWeek);
  on<dailyTasks::UpdateLocalCompletedTasksEvent>(&DailyTasksBloc::onUpdateLocalCompletedTasks);
  on<dailyTasks::ToggleEarTrainingModeEvent>(&DailyTasksBloc::onToggleEarTrainingMode);
  on<dailyTasks::ToggleTaskSelectionEvent>(&DailyTasksBloc::onToggleTaskSelection);
}

DailyTasksDataRef DailyTasksBloc::withCompletedTasks(const DailyTasksDataRef& data, const QSet<qint64>& completed) {
  if (!data) return data;
  std::map<const DailyTask*, DailyTaskRef> replaced;
  const auto mapped = [&](const DailyTaskRef& task) -> DailyTaskRef {
    if (!task || task->isCompleted || !completed.contains(task->taskId)) return task;
    auto found = replaced.find(task.get());
    if (found != replaced.end()) return found->second;
    auto copy = std::make_shared<DailyTask>(*task);
    copy->isCompleted = true;
    replaced.emplace(task.get(), copy);
    return copy;
  };
  DailyTasksData merged = *data;
  merged.completedCount = 0;
  for (DailyTaskRef& task : merged.tasks) {
    task = mapped(task);
    if (task && task->isCompleted) ++merged.completedCount;
  }
  for (PlanTaskGroup& group : merged.planGroups) {
    group.completedCount = 0;
    for (DailyTaskRef& task : group.tasks) {
      task = mapped(task);
      if (task && task->isCompleted) ++group.completedCount;
    }
  }
  return std::make_shared<const DailyTasksData>(std::move(merged));
}

std::optional<TaskCalendarEntity> DailyTasksBloc::calendarWithDetail(const std::optional<TaskCalendarEntity>& calendar,
                                                                     const DailyTasksDataRef& data, const QDate& date) {
  if (!calendar || !data) return calendar;
  TaskCalendarEntity patched = *calendar;
  const QString key = StudyPlanTaskDate::dateKey(date);
  for (TaskCalendarDayEntity& day : patched.days) {
    if (day.date != key || day.status == QLatin1String("future")) continue;
    day.totalCount = data->totalCount;
    day.completedCount = data->completedCount;
    day.status = data->totalCount == 0                         ? QStringLiteral("no_task")
                 : data->completedCount < data->totalCount     ? QStringLiteral("incomplete")
                                                               : QStringLiteral("completed");
  }
  return patched;
}

QCoro::Task<> DailyTasksBloc::loadDetail(Emit& emitter, bool useServerToday) {
  const DailyTasksLoadedState* s = loaded();
  if (!s) co_return;
  const QDate requested = s->selectedDate;
  const int generation = ++detailGeneration_;
  DailyTasksLoadedState busy = *s;
  busy.isDetailLoading = true;
  busy.detailError.reset();
  emitter(busy);
  const std::shared_ptr<StudyPlanRepository> repository = repository_;
  const std::optional<QString> date =
      useServerToday ? std::nullopt : std::optional<QString>(StudyPlanTaskDate::dateKey(requested));
  DailyTasksDataRef reply;
  QString failure;
  try {
    reply = co_await repository->getDailyTasks(date);
  } catch (...) {
    failure = exceptionText(std::current_exception());
  }
  if (emitter.isDone() || generation != detailGeneration_ || !loaded() || loaded()->selectedDate != requested) co_return;
  DailyTasksLoadedState next = *loaded();
  bool weekMoved = false;
  if (failure.isEmpty() && useServerToday && reply->queryDate) {
    const std::optional<QDate> serverDay = StudyPlanTaskDate::parseDate(*reply->queryDate);
    if (!serverDay) {
      failure = QStringLiteral("unreadable queryDate");
    } else {
      weekMoved = dailyTasksMonday(*serverDay) != next.visibleWeekStart;
      next.selectedDate = *serverDay;
      next.today = *serverDay;
      next.visibleWeekStart = dailyTasksMonday(*serverDay);
      if (weekMoved) next.calendar.reset();
    }
  }
  if (!failure.isEmpty()) {
    qInfo().noquote() << "加载学习任务失败:" << failure;
    DailyTasksLoadedState failed = *loaded();
    failed.isDetailLoading = false;
    failed.detailError = kDetailError;
    emitter(failed);
    co_return;
  }
  const QSet<qint64> snapshot = StudyPlanCompletedTaskSessionCache::snapshotSet();
  const DailyTasksDataRef merged = withCompletedTasks(reply, snapshot);
  ++detailRevision_;
  next.calendar = calendarWithDetail(next.calendar, merged, next.selectedDate);
  next.data = merged;
  next.isDetailLoading = false;
  next.detailError.reset();
  next.localCompletedTaskIds = snapshot;
  emitter(next);
  if (weekMoved) co_await loadWeek(emitter);
}

QCoro::Task<> DailyTasksBloc::loadWeek(Emit& emitter) {
  const DailyTasksLoadedState* s = loaded();
  if (!s) co_return;
  const QDate asked = s->visibleWeekStart;
  const int generation = ++weekGeneration_;
  const int revision = detailRevision_;
  DailyTasksLoadedState busy = *s;
  busy.isWeekLoading = true;
  busy.weekError.reset();
  emitter(busy);
  const std::shared_ptr<StudyPlanRepository> repository = repository_;
  const QString weekKey = StudyPlanTaskDate::dateKey(asked);
  std::optional<TaskCalendarEntity> reply;
  QString failure;
  try {
    reply = co_await repository->getTaskCalendar(weekKey);
  } catch (...) {
    failure = exceptionText(std::current_exception());
  }
  if (emitter.isDone() || generation != weekGeneration_ || !loaded() || loaded()->visibleWeekStart != asked) co_return;
  std::optional<QDate> serverToday;
  if (failure.isEmpty()) {
    serverToday = StudyPlanTaskDate::parseDate(reply->today);
    if (!serverToday) failure = QStringLiteral("unreadable today");
  }
  DailyTasksLoadedState next = *loaded();
  if (!failure.isEmpty()) {
    qInfo().noquote() << "加载本周完成情况失败:" << failure;
    next.isWeekLoading = false;
    next.weekError = kWeekError;
    emitter(next);
    co_return;
  }
  if (next.selectedDate > *serverToday) {
    // The device ran ahead of the service: start again from the service's today.
    next.selectedDate = *serverToday;
    next.today = *serverToday;
    next.visibleWeekStart = dailyTasksMonday(*serverToday);
    next.data = nullptr;
    next.calendar.reset();
    next.isWeekLoading = false;
    next.isEarTrainingMode = false;
    next.selectedTaskIds.clear();
    emitter(next);
    co_await loadBoth(emitter);
    co_return;
  }
  std::optional<TaskCalendarEntity> calendar = reply;
  if (!next.isDetailLoading && !next.detailError && detailRevision_ > revision)
    calendar = calendarWithDetail(calendar, next.data, next.selectedDate);
  next.calendar = calendar;
  next.today = *serverToday;
  next.isWeekLoading = false;
  next.weekError.reset();
  emitter(next);
}

QCoro::Task<> DailyTasksBloc::loadBoth(Emit& emitter) {
  QCoro::Task<> day = loadDetail(emitter);
  QCoro::Task<> week = loadWeek(emitter);
  co_await std::move(day);
  co_await std::move(week);
}

QCoro::Task<> DailyTasksBloc::onLoadData(const dailyTasks::LoadDailyTasksDataEvent&, Emit& emitter) {
  const QDate today = StudyPlanTaskDate::today();
  ++detailGeneration_;
  ++weekGeneration_;
  DailyTasksLoadedState fresh;
  fresh.selectedDate = today;
  fresh.today = today;
  fresh.visibleWeekStart = dailyTasksMonday(today);
  fresh.localCompletedTaskIds = StudyPlanCompletedTaskSessionCache::snapshotSet();
  emitter(fresh);
  QCoro::Task<> day = loadDetail(emitter, true);
  QCoro::Task<> week = loadWeek(emitter);
  co_await std::move(day);
  co_await std::move(week);
}

QCoro::Task<> DailyTasksBloc::onRefresh(const dailyTasks::RefreshDailyTasksDataEvent&, Emit& emitter) {
  const DailyTasksLoadedState* s = loaded();
  if (!s) co_return;
  DailyTasksLoadedState start = *s;
  start.refreshFailed = false;
  emitter(start);
  co_await loadBoth(emitter);
  if (emitter.isDone() || !loaded()) co_return;
  DailyTasksLoadedState done = *loaded();
  done.refreshFailed = done.detailError.has_value() || done.weekError.has_value();
  ++done.refreshVersion;
  emitter(done);
}

QCoro::Task<> DailyTasksBloc::onSelectDate(const dailyTasks::DailyTasksSelectDateEvent& event, Emit& emitter) {
  const DailyTasksLoadedState* s = loaded();
  if (!s) co_return;
  const QDate date = event.date;
  if (!date.isValid() || date > s->today) co_return;
  if (date == s->selectedDate && !s->detailError) co_return;
  const QDate monday = dailyTasksMonday(date);
  const bool weekChanged = monday != s->visibleWeekStart;
  DailyTasksLoadedState next = *s;
  next.selectedDate = date;
  next.visibleWeekStart = monday;
  next.data = nullptr;
  next.detailError.reset();
  if (weekChanged) {
    next.calendar.reset();
    next.weekError.reset();
  }
  next.isEarTrainingMode = false;
  next.selectedTaskIds.clear();
  emitter(next);
  if (weekChanged) {
    co_await loadBoth(emitter);
  } else {
    co_await loadDetail(emitter);
  }
}

QCoro::Task<> DailyTasksBloc::onChangeWeek(const dailyTasks::DailyTasksChangeWeekEvent& event, Emit& emitter) {
  const DailyTasksLoadedState* s = loaded();
  if (!s || !event.weekStart.isValid()) co_return;
  const QDate monday = dailyTasksMonday(event.weekStart);
  if (monday > dailyTasksMonday(s->today) || monday == s->visibleWeekStart) co_return;
  QDate day = StudyPlanTaskDate::addDays(monday, s->selectedDate.dayOfWeek() - 1);
  if (day > s->today) day = s->today;
  DailyTasksLoadedState next = *s;
  next.selectedDate = day;
  next.visibleWeekStart = monday;
  next.data = nullptr;
  next.calendar.reset();
  next.detailError.reset();
  next.weekError.reset();
  next.isEarTrainingMode = false;
  next.selectedTaskIds.clear();
  emitter(next);
  co_await loadBoth(emitter);
}

QCoro::Task<> DailyTasksBloc::onRetryWeek(const dailyTasks::DailyTasksRetryWeekEvent&, Emit& emitter) { co_await loadWeek(emitter); }

QCoro::Task<> DailyTasksBloc::onUpdateLocalCompletedTasks(const dailyTasks::UpdateLocalCompletedTasksEvent& event, Emit& emitter) {
  StudyPlanCompletedTaskSessionCache::addAll(event.completedTaskIds);
  const DailyTasksLoadedState* s = loaded();
  if (!s || !event.date.isValid()) co_return;
  if (event.date == s->selectedDate) {
    const QSet<qint64> snapshot = StudyPlanCompletedTaskSessionCache::snapshotSet();
    DailyTasksLoadedState next = *s;
    next.data = withCompletedTasks(s->data, snapshot);
    next.calendar = calendarWithDetail(s->calendar, next.data, event.date);
    next.localCompletedTaskIds = snapshot;
    emitter(next);
    co_await loadBoth(emitter);
  } else if (dailyTasksMonday(event.date) == s->visibleWeekStart) {
    co_await loadWeek(emitter);
  }
}

QCoro::Task<> DailyTasksBloc::onToggleEarTrainingMode(const dailyTasks::ToggleEarTrainingModeEvent&, Emit& emitter) {
  const DailyTasksLoadedState* s = loaded();
  if (!s || !s->data || s->data->tasks.empty() || s->isDetailLoading) co_return;
  DailyTasksLoadedState next = *s;
  next.isEarTrainingMode = !s->isEarTrainingMode;
  next.selectedTaskIds.clear();
  emitter(next);
}

QCoro::Task<> DailyTasksBloc::onToggleTaskSelection(const dailyTasks::ToggleTaskSelectionEvent& event, Emit& emitter) {
  const DailyTasksLoadedState* s = loaded();
  if (!s || !s->isEarTrainingMode || !s->data) co_return;
  const auto& tasks = s->data->tasks;
  const bool playable = std::any_of(tasks.begin(), tasks.end(), [&](const DailyTaskRef& task) {
    return task && task->taskId == event.taskId && DailyTaskEarTrainingHelper::isPlayable(*task);
  });
  if (!playable) co_return;
  DailyTasksLoadedState next = *s;
  if (next.selectedTaskIds.contains(event.taskId)) next.selectedTaskIds.removeAll(event.taskId);
  else next.selectedTaskIds.append(event.taskId);
  emitter(next);
}

}  // namespace lk
