#pragma once
// States of the personal plans controller. The loaded state compares by value,
// the overview and today's tasks by identity (each reply is a new object).
// `copyWith` keeps every field it is not given and cannot change the
// overview; a given null tasks pointer or an empty calendar clears the field.
#include "features/study_plan/domain/entities/daily_tasks.h"
#include "features/study_plan/domain/entities/my_plan.h"
#include "features/study_plan/domain/entities/task_calendar.h"
#include "features/study_plan/domain/entities/weekly_overview.h"

#include <QSet>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace lk {

struct MyPlanInitialState {
  bool operator==(const MyPlanInitialState&) const = default;
};
struct MyPlanLoadingState {
  bool operator==(const MyPlanLoadingState&) const = default;
};

class MyPlanLoadedState {
 public:
  struct Changes {
    std::optional<std::vector<MyPlan>> plans = std::nullopt;
    std::optional<bool> refreshFailed = std::nullopt;
    std::optional<qint64> pageNo = std::nullopt;
    std::optional<bool> hasMore = std::nullopt;
    std::optional<bool> isLoadingMore = std::nullopt;
    std::optional<qint64> total = std::nullopt;
    std::optional<int> refreshVersion = std::nullopt;
    std::optional<DailyTasksDataRef> dailyTasksData = std::nullopt;  // given null: cleared
    std::optional<std::optional<TaskCalendarEntity>> taskCalendar = std::nullopt;
    std::optional<QSet<qint64>> localCompletedDailyTaskIds = std::nullopt;
  };

  // The overview a failed request gives: every figure 0, no week.
  static WeeklyOverviewRef emptyOverview();

  explicit MyPlanLoadedState(WeeklyOverviewRef overview = emptyOverview()) : overview_(std::move(overview)) {}

  MyPlanLoadedState copyWith(Changes changes) const;

  const WeeklyOverviewRef& overview() const { return overview_; }
  const std::vector<MyPlan>& plans() const { return plans_; }
  bool refreshFailed() const { return refreshFailed_; }
  qint64 pageNo() const { return pageNo_; }
  bool hasMore() const { return hasMore_; }
  bool isLoadingMore() const { return isLoadingMore_; }
  qint64 total() const { return total_; }
  int refreshVersion() const { return refreshVersion_; }
  const DailyTasksDataRef& dailyTasksData() const { return dailyTasksData_; }
  const std::optional<TaskCalendarEntity>& taskCalendar() const { return taskCalendar_; }
  const QSet<qint64>& localCompletedDailyTaskIds() const { return localCompletedDailyTaskIds_; }

  bool operator==(const MyPlanLoadedState&) const = default;

 private:
  WeeklyOverviewRef overview_;
  std::vector<MyPlan> plans_;
  bool refreshFailed_ = false;
  qint64 pageNo_ = 1;
  bool hasMore_ = false;
  bool isLoadingMore_ = false;
  qint64 total_ = 0;
  int refreshVersion_ = 0;
  DailyTasksDataRef dailyTasksData_;
  std::optional<TaskCalendarEntity> taskCalendar_;
  QSet<qint64> localCompletedDailyTaskIds_;
};

inline MyPlanLoadedState MyPlanLoadedState::copyWith(Changes c) const {
  MyPlanLoadedState next = *this;
  if (c.plans) next.plans_ = std::move(*c.plans);
  if (c.refreshFailed) next.refreshFailed_ = *c.refreshFailed;
  if (c.pageNo) next.pageNo_ = *c.pageNo;
  if (c.hasMore) next.hasMore_ = *c.hasMore;
  if (c.isLoadingMore) next.isLoadingMore_ = *c.isLoadingMore;
  if (c.total) next.total_ = *c.total;
  if (c.refreshVersion) next.refreshVersion_ = *c.refreshVersion;
  if (c.dailyTasksData) next.dailyTasksData_ = std::move(*c.dailyTasksData);
  if (c.taskCalendar) next.taskCalendar_ = std::move(*c.taskCalendar);
  if (c.localCompletedDailyTaskIds) next.localCompletedDailyTaskIds_ = std::move(*c.localCompletedDailyTaskIds);
  return next;
}

struct MyPlanErrorState {
  QString message;
  bool operator==(const MyPlanErrorState&) const = default;
};

using MyPlanState = std::variant<MyPlanInitialState, MyPlanLoadingState, MyPlanLoadedState, MyPlanErrorState>;

}  // namespace lk
