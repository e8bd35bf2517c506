#pragma once
// Events of the plan detail page's controller. They live in their own
// namespace: the daily-tasks controller has an event of the same name.
#include <QSet>
#include <QtGlobal>

#include <variant>

namespace lk::planDetail {

struct LoadPlanDetailEvent {
  qint64 planId = 0;
  bool operator==(const LoadPlanDetailEvent&) const = default;
};
struct LoadMoreDaysEvent {
  bool operator==(const LoadMoreDaysEvent&) const = default;
};
struct JoinPlanEvent {
  qint64 planId = 0;
  bool operator==(const JoinPlanEvent&) const = default;
};
struct UpdateLocalCompletedTasksEvent {
  QSet<qint64> taskIds;
  bool operator==(const UpdateLocalCompletedTasksEvent&) const = default;
};
struct DeletePlanEvent {
  qint64 planId = 0;
  bool operator==(const DeletePlanEvent&) const = default;
};

}  // namespace lk::planDetail

namespace lk {

using PlanDetailEvent = std::variant<planDetail::LoadPlanDetailEvent, planDetail::LoadMoreDaysEvent,
                                     planDetail::JoinPlanEvent, planDetail::UpdateLocalCompletedTasksEvent,
                                     planDetail::DeletePlanEvent>;

}  // namespace lk
