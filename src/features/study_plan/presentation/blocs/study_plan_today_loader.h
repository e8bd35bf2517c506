#pragma once
// Today's tasks and the current week's calendar as both tab controllers of the
// study-plan page fetch them. Neither throws: a failure is an absent result.
// Both only hold the repository, so a controller may go while they run.
#include "features/study_plan/domain/repositories/study_plan_repository.h"
#include "platform/storage/async_completer.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace lk::studyPlanToday {

using CalendarResult = AsyncCompleter<std::optional<TaskCalendarEntity>>;

// The service's today; null (and a console line) on failure.
QCoro::Task<DailyTasksDataRef> fetchDailyTasks(std::shared_ptr<StudyPlanRepository> repository);

// The week of the tasks' queryDate (or of today in UTC+8 when it is missing
// or unreadable). An answer counts only when it is for exactly that week.
QCoro::Task<std::optional<TaskCalendarEntity>> fetchTaskCalendar(std::shared_ptr<StudyPlanRepository> repository,
                                                                 DailyTasksDataRef today);

// Starts fetchTaskCalendar on its own and settles `result` with it.
void startTaskCalendar(std::shared_ptr<StudyPlanRepository> repository, DailyTasksDataRef today, CalendarResult result);

}  // namespace lk::studyPlanToday
