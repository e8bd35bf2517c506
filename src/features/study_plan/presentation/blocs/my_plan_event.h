#pragma once
// Events of the personal plans controller. They live in their own namespace:
// the hub controller has three events of the same names.
#include <QSet>
#include <QtGlobal>

#include <variant>

namespace lk::myPlan {

struct LoadMyPlanDataEvent {
  bool operator==(const LoadMyPlanDataEvent&) const = default;
};
struct MyPlanResetSessionEvent {
  bool operator==(const MyPlanResetSessionEvent&) const = default;
};
struct RefreshMyPlanDataEvent {
  bool operator==(const RefreshMyPlanDataEvent&) const = default;
};
struct LoadMoreMyPlanEvent {
  bool operator==(const LoadMoreMyPlanEvent&) const = default;
};
struct LoadDailyTasksEvent {
  bool operator==(const LoadDailyTasksEvent&) const = default;
};
struct UpdateLocalCompletedDailyTasksEvent {
  QSet<qint64> taskIds;
  bool operator==(const UpdateLocalCompletedDailyTasksEvent&) const = default;
};
struct SyncCompletedDailyTasksFromSessionEvent {
  bool operator==(const SyncCompletedDailyTasksFromSessionEvent&) const = default;
};

}  // namespace lk::myPlan

namespace lk {

using MyPlanEvent = std::variant<myPlan::LoadMyPlanDataEvent, myPlan::MyPlanResetSessionEvent,
                                 myPlan::RefreshMyPlanDataEvent, myPlan::LoadMoreMyPlanEvent,
                                 myPlan::LoadDailyTasksEvent, myPlan::UpdateLocalCompletedDailyTasksEvent,
                                 myPlan::SyncCompletedDailyTasksFromSessionEvent>;

}  // namespace lk
