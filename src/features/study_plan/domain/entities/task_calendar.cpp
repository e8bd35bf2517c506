#include "features/study_plan/domain/entities/task_calendar.h"

#include "features/study_plan/domain/entities/study_plan_task_date.h"

namespace lk {

bool TaskCalendarEntity::hasIncompletePastTasks() const {
  const std::optional<QDate> todayDate = StudyPlanTaskDate::parseDate(today);
  if (!todayDate) return false;
  const QDate monday = StudyPlanTaskDate::weekStart(*todayDate);
  if (weekStartDate != StudyPlanTaskDate::dateKey(monday)) return false;
  for (const TaskCalendarDayEntity& day : days) {
    const std::optional<QDate> date = StudyPlanTaskDate::parseDate(day.date);
    if (!date || *date < monday || *date >= *todayDate) continue;
    if (day.status != QLatin1String("incomplete")) continue;
    if (day.completedCount.value_or(0) < day.totalCount.value_or(0)) return true;
  }
  return false;
}

}  // namespace lk
