#pragma once
// Judges the study-plan envelopes: deletePlan succeeds on `success`, every
// other operation on `success` with a `result`; `code` is not looked at (401
// and 4001 are the client's). Holds nothing but its client.
#include "features/study_plan/data/datasources/study_plan_api.h"
#include "features/study_plan/domain/repositories/study_plan_repository.h"

namespace lk {

class StudyPlanRepositoryImpl : public StudyPlanRepository {
 public:
  explicit StudyPlanRepositoryImpl(StudyPlanApi api) : api_(api) {}

  QCoro::Task<PublicPlanPage> getPublicPlans(QString displayType, int pageNo, int pageSize) override;
  QCoro::Task<MyPlanPageRef> getMyPlans(int pageNo = 1, int pageSize = 10,
                                        std::optional<QString> status = std::nullopt) override;
  QCoro::Task<PlanDetailRef> getPlanDetail(qint64 planId, int pageNo, int pageSize) override;
  QCoro::Task<qint64> joinPlan(qint64 planId) override;
  QCoro::Task<CreatePlanResult> createPlan(QString planName, std::vector<PlanResourceSelection> planResources,
                                           int planItemsPerDay, QString planReviewCounts,
                                           QString albumArrangeMode) override;
  QCoro::Task<void> deletePlan(qint64 planId) override;
  QCoro::Task<DailyTasksDataRef> getDailyTasks(std::optional<QString> date = std::nullopt) override;
  QCoro::Task<TaskCalendarEntity> getTaskCalendar(QString weekStartDate) override;
  QCoro::Task<WeeklyOverviewRef> getOverview() override;
  QCoro::Task<TaskCompleteResult> completeTask(qint64 taskId) override;

 private:
  StudyPlanApi api_;
};

}  // namespace lk
