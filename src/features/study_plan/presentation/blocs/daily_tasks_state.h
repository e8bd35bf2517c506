#pragma once
// States of the daily-tasks page's controller. The day's data compares by
// identity (each reply or merge makes a new object); the rest by value.
#include "features/study_plan/domain/entities/daily_tasks.h"
#include "features/study_plan/domain/entities/task_calendar.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <variant>

namespace lk {

struct DailyTasksInitialState {
  bool operator==(const DailyTasksInitialState&) const = default;
};

struct DailyTasksLoadedState {
  QDate selectedDate;
  QDate visibleWeekStart;  // a Monday; contains selectedDate
  QDate today;             // the service's today as last learnt
  DailyTasksDataRef data;  // null: absent
  std::optional<TaskCalendarEntity> calendar;
  bool isDetailLoading = false;
  bool isWeekLoading = false;
  std::optional<QString> detailError;
  std::optional<QString> weekError;
  QSet<qint64> localCompletedTaskIds;
  bool isEarTrainingMode = false;
  QList<qint64> selectedTaskIds;  // in picked order
  bool refreshFailed = false;
  int refreshVersion = 0;

  bool operator==(const DailyTasksLoadedState&) const = default;
};

using DailyTasksState = std::variant<DailyTasksInitialState, DailyTasksLoadedState>;

}  // namespace lk
