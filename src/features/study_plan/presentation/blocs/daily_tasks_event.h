#pragma once
// Events of the daily-tasks page's controller. They live in their own
// namespace: the plan detail controller has an event of the same name.
#include <QDate>
#include <QSet>

#include <variant>

namespace lk::dailyTasks {

struct LoadDailyTasksDataEvent {
  bool operator==(const LoadDailyTasksDataEvent&) const = default;
};
struct RefreshDailyTasksDataEvent {
  bool operator==(const RefreshDailyTasksDataEvent&) const = default;
};
struct DailyTasksSelectDateEvent {
  QDate date;
  bool operator==(const DailyTasksSelectDateEvent&) const = default;
};
struct DailyTasksChangeWeekEvent {
  QDate weekStart;  // any date of the wanted week
  bool operator==(const DailyTasksChangeWeekEvent&) const = default;
};
struct DailyTasksRetryWeekEvent {
  bool operator==(const DailyTasksRetryWeekEvent&) const = default;
};
struct UpdateLocalCompletedTasksEvent {
  QSet<qint64> completedTaskIds;
  QDate date;  // the day they belong to
  bool operator==(const UpdateLocalCompletedTasksEvent&) const = default;
};
struct ToggleEarTrainingModeEvent {
  bool operator==(const ToggleEarTrainingModeEvent&) const = default;
};
struct ToggleTaskSelectionEvent {
  qint64 taskId = 0;
  bool operator==(const ToggleTaskSelectionEvent&) const = default;
};

}  // namespace lk::dailyTasks

namespace lk {

using DailyTasksEvent =
    std::variant<dailyTasks::LoadDailyTasksDataEvent, dailyTasks::RefreshDailyTasksDataEvent,
                 dailyTasks::DailyTasksSelectDateEvent, dailyTasks::DailyTasksChangeWeekEvent,
                 dailyTasks::DailyTasksRetryWeekEvent, dailyTasks::UpdateLocalCompletedTasksEvent,
                 dailyTasks::ToggleEarTrainingModeEvent, dailyTasks::ToggleTaskSelectionEvent>;

}  // namespace lk
