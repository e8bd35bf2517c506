#include "features/study_plan/presentation/blocs/study_plan_today_loader.h"

#include "core/error/exception_text.h"
#include "features/study_plan/domain/entities/study_plan_task_date.h"

#include <QDebug>

namespace lk::studyPlanToday {

namespace {

QCoro::Task<> settleTaskCalendar(std::shared_ptr<StudyPlanRepository> repository, DailyTasksDataRef today,
                                 CalendarResult result) {
  QCoro::Task<std::optional<TaskCalendarEntity>> fetch = fetchTaskCalendar(std::move(repository), std::move(today));
  std::optional<TaskCalendarEntity> calendar = co_await std::move(fetch);
  result.complete(std::move(calendar));
}

}  // namespace

QCoro::Task<DailyTasksDataRef> fetchDailyTasks(std::shared_ptr<StudyPlanRepository> repository) {
  try {
    DailyTasksDataRef data = co_await repository->getDailyTasks(std::nullopt);
    co_return data;
  } catch (...) {
    qInfo().noquote() << "获取今日任务失败:" << exceptionText(std::current_exception());
  }
  co_return DailyTasksDataRef();
}

QCoro::Task<std::optional<TaskCalendarEntity>> fetchTaskCalendar(std::shared_ptr<StudyPlanRepository> repository,
                                                                 DailyTasksDataRef today) {
  std::optional<QDate> day;
  if (today && today->queryDate) day = StudyPlanTaskDate::parseDate(*today->queryDate);
  if (!day) day = StudyPlanTaskDate::today();
  const QString key = StudyPlanTaskDate::dateKey(StudyPlanTaskDate::weekStart(*day));
  try {
    TaskCalendarEntity calendar = co_await repository->getTaskCalendar(key);
    const std::optional<QDate> answered = StudyPlanTaskDate::parseDate(calendar.today);
    // A week other than the one asked for would mark the wrong days.
    if (!answered || calendar.weekStartDate != key ||
        StudyPlanTaskDate::dateKey(StudyPlanTaskDate::weekStart(*answered)) != key)
      co_return std::nullopt;
    co_return calendar;
  } catch (...) {
    qInfo().noquote() << "获取任务日历失败:" << exceptionText(std::current_exception());
  }
  co_return std::nullopt;
}

void startTaskCalendar(std::shared_ptr<StudyPlanRepository> repository, DailyTasksDataRef today, CalendarResult result) {
  settleTaskCalendar(std::move(repository), std::move(today), std::move(result));
}

}  // namespace lk::studyPlanToday
