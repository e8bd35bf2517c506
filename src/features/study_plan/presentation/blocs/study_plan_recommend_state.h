#pragma once
// States of the study-plan hub controller. The loaded state compares by value
// (today's tasks by identity: each reply is a new object). `copyWith` keeps
// every field it is not given; for the four fields that may be absent, a
// given absent value (std::nullopt inside, or a null tasks pointer) clears it.
// The sign-in revision the data was loaded under is set only by a full load.
#include "features/study_plan/domain/entities/daily_tasks.h"
#include "features/study_plan/domain/entities/my_plan.h"
#include "features/study_plan/domain/entities/public_plan.h"
#include "features/study_plan/domain/entities/task_calendar.h"

#include <QSet>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace lk {

struct StudyPlanRecommendInitialState {
  bool operator==(const StudyPlanRecommendInitialState&) const = default;
};
struct StudyPlanRecommendLoadingState {
  bool operator==(const StudyPlanRecommendLoadingState&) const = default;
};

class StudyPlanRecommendLoadedState {
 public:
  // Every field but the revision; an unset member keeps the old value.
  struct Changes {
    std::optional<std::vector<PublicPlan>> featuredPlans = std::nullopt;
    std::optional<std::vector<PublicPlan>> recommendPlans = std::nullopt;
    std::optional<qint64> recommendTotal = std::nullopt;
    std::optional<int> recommendPageNo = std::nullopt;
    std::optional<bool> hasMoreRecommend = std::nullopt;
    std::optional<bool> isLoadingMore = std::nullopt;
    std::optional<bool> refreshFailed = std::nullopt;
    std::optional<int> refreshVersion = std::nullopt;
    std::optional<std::vector<MyPlan>> activePlans = std::nullopt;
    std::optional<DailyTasksDataRef> dailyTasksData = std::nullopt;  // given null: cleared
    std::optional<std::optional<TaskCalendarEntity>> taskCalendar = std::nullopt;
    std::optional<QSet<qint64>> localCompletedDailyTaskIds = std::nullopt;
    std::optional<bool> isAuthenticated = std::nullopt;
    std::optional<std::optional<bool>> hasPersonalPlans = std::nullopt;
    std::optional<std::optional<qint64>> lastJoinedPlanId = std::nullopt;
  };

  StudyPlanRecommendLoadedState() = default;
  explicit StudyPlanRecommendLoadedState(int authSessionRevision) : authSessionRevision_(authSessionRevision) {}

  StudyPlanRecommendLoadedState copyWith(Changes changes) const;

  const std::vector<PublicPlan>& featuredPlans() const { return featuredPlans_; }
  const std::vector<PublicPlan>& recommendPlans() const { return recommendPlans_; }
  qint64 recommendTotal() const { return recommendTotal_; }
  int recommendPageNo() const { return recommendPageNo_; }
  bool hasMoreRecommend() const { return hasMoreRecommend_; }
  bool isLoadingMore() const { return isLoadingMore_; }
  bool refreshFailed() const { return refreshFailed_; }
  int refreshVersion() const { return refreshVersion_; }
  const std::vector<MyPlan>& activePlans() const { return activePlans_; }
  const DailyTasksDataRef& dailyTasksData() const { return dailyTasksData_; }
  const std::optional<TaskCalendarEntity>& taskCalendar() const { return taskCalendar_; }
  const QSet<qint64>& localCompletedDailyTaskIds() const { return localCompletedDailyTaskIds_; }
  bool isAuthenticated() const { return isAuthenticated_; }
  std::optional<bool> hasPersonalPlans() const { return hasPersonalPlans_; }
  std::optional<qint64> lastJoinedPlanId() const { return lastJoinedPlanId_; }
  int authSessionRevision() const { return authSessionRevision_; }

  bool operator==(const StudyPlanRecommendLoadedState&) const = default;

 private:
  std::vector<PublicPlan> featuredPlans_;
  std::vector<PublicPlan> recommendPlans_;
  qint64 recommendTotal_ = 0;
  int recommendPageNo_ = 1;
  bool hasMoreRecommend_ = false;
  bool isLoadingMore_ = false;
  bool refreshFailed_ = false;
  int refreshVersion_ = 0;
  std::vector<MyPlan> activePlans_;
  DailyTasksDataRef dailyTasksData_;
  std::optional<TaskCalendarEntity> taskCalendar_;
  QSet<qint64> localCompletedDailyTaskIds_;
  bool isAuthenticated_ = false;
  std::optional<bool> hasPersonalPlans_;
  std::optional<qint64> lastJoinedPlanId_;
  int authSessionRevision_ = 0;
};

inline StudyPlanRecommendLoadedState StudyPlanRecommendLoadedState::copyWith(Changes c) const {
  StudyPlanRecommendLoadedState next = *this;
  if (c.featuredPlans) next.featuredPlans_ = std::move(*c.featuredPlans);
  if (c.recommendPlans) next.recommendPlans_ = std::move(*c.recommendPlans);
  if (c.recommendTotal) next.recommendTotal_ = *c.recommendTotal;
  if (c.recommendPageNo) next.recommendPageNo_ = *c.recommendPageNo;
  if (c.hasMoreRecommend) next.hasMoreRecommend_ = *c.hasMoreRecommend;
  if (c.isLoadingMore) next.isLoadingMore_ = *c.isLoadingMore;
  if (c.refreshFailed) next.refreshFailed_ = *c.refreshFailed;
  if (c.refreshVersion) next.refreshVersion_ = *c.refreshVersion;
  if (c.activePlans) next.activePlans_ = std::move(*c.activePlans);
  if (c.dailyTasksData) next.dailyTasksData_ = std::move(*c.dailyTasksData);
  if (c.taskCalendar) next.taskCalendar_ = std::move(*c.taskCalendar);
  if (c.localCompletedDailyTaskIds) next.localCompletedDailyTaskIds_ = std::move(*c.localCompletedDailyTaskIds);
  if (c.isAuthenticated) next.isAuthenticated_ = *c.isAuthenticated;
  if (c.hasPersonalPlans) next.hasPersonalPlans_ = *c.hasPersonalPlans;
  if (c.lastJoinedPlanId) next.lastJoinedPlanId_ = *c.lastJoinedPlanId;
  return next;
}

struct StudyPlanRecommendErrorState {
  QString message;
  bool operator==(const StudyPlanRecommendErrorState&) const = default;
};

using StudyPlanRecommendState = std::variant<StudyPlanRecommendInitialState, StudyPlanRecommendLoadingState,
                                             StudyPlanRecommendLoadedState, StudyPlanRecommendErrorState>;

}  // namespace lk
