#pragma once
// Events of the study-plan hub controller. They live in their own namespace:
// the personal plans controller has three events of the same names.
#include <QCoroTask>
#include <QSet>
#include <QtGlobal>

#include <functional>
#include <variant>

namespace lk::studyPlanRecommend {

// The one refresh load a confirmed join asks for; every call waits for it.
using RefreshOnce = std::function<QCoro::Task<>()>;
// Offered the refresh so the view can run it under its pull-to-refresh indicator.
using PullToRefresh = std::function<QCoro::Task<>(RefreshOnce)>;

struct LoadRecommendPlanDataEvent {
  bool operator==(const LoadRecommendPlanDataEvent&) const = default;
};
struct LoadMoreRecommendCoursesEvent {
  bool operator==(const LoadMoreRecommendCoursesEvent&) const = default;
};
struct JoinRecommendPlanEvent {
  qint64 planId = 0;
  PullToRefresh pullToRefresh;  // may be empty
};
struct RecommendPlanJoinedEvent {
  qint64 planId = 0;
  qint64 accountPlanId = 0;
  int authSessionRevision = 0;
  bool operator==(const RecommendPlanJoinedEvent&) const = default;
};
struct RefreshRecommendPlanDataEvent {
  bool operator==(const RefreshRecommendPlanDataEvent&) const = default;
};
struct RefreshActivePlansEvent {
  bool operator==(const RefreshActivePlansEvent&) const = default;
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

}  // namespace lk::studyPlanRecommend

namespace lk {

using StudyPlanRecommendEvent =
    std::variant<studyPlanRecommend::LoadRecommendPlanDataEvent, studyPlanRecommend::LoadMoreRecommendCoursesEvent,
                 studyPlanRecommend::JoinRecommendPlanEvent, studyPlanRecommend::RecommendPlanJoinedEvent,
                 studyPlanRecommend::RefreshRecommendPlanDataEvent, studyPlanRecommend::RefreshActivePlansEvent,
                 studyPlanRecommend::LoadDailyTasksEvent, studyPlanRecommend::UpdateLocalCompletedDailyTasksEvent,
                 studyPlanRecommend::SyncCompletedDailyTasksFromSessionEvent>;

}  // namespace lk
