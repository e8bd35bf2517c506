#pragma once
// The study-plan service as the plan screens, the reader and the players use
// it. A refused answer throws AppException "<operation>失败: <msg>"; unreadable
// answers throw JsonReadError; transport errors pass unchanged.
#include "features/study_plan/domain/entities/create_plan_result.h"
#include "features/study_plan/domain/entities/daily_tasks.h"
#include "features/study_plan/domain/entities/my_plan.h"
#include "features/study_plan/domain/entities/plan_detail.h"
#include "features/study_plan/domain/entities/public_plan.h"
#include "features/study_plan/domain/entities/task_calendar.h"
#include "features/study_plan/domain/entities/task_complete_result.h"
#include "features/study_plan/domain/entities/weekly_overview.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <vector>

namespace lk {

// One album of a plan being created, as the service takes it.
struct PlanResourceSelection {
  qint64 albumId = 0;
  QString resourceType;
  bool operator==(const PlanResourceSelection&) const = default;
};

class StudyPlanRepository {
 public:
  virtual ~StudyPlanRepository() = default;

  // displayType "featured" or "recommend".
  virtual QCoro::Task<PublicPlanPage> getPublicPlans(QString displayType, int pageNo, int pageSize) = 0;
  virtual QCoro::Task<MyPlanPageRef> getMyPlans(int pageNo = 1, int pageSize = 10,
                                                std::optional<QString> status = std::nullopt) = 0;
  virtual QCoro::Task<PlanDetailRef> getPlanDetail(qint64 planId, int pageNo, int pageSize) = 0;
  // The accountPlanId of the user's copy (0 when the reply names none).
  virtual QCoro::Task<qint64> joinPlan(qint64 planId) = 0;
  virtual QCoro::Task<CreatePlanResult> createPlan(QString planName, std::vector<PlanResourceSelection> planResources,
                                                   int planItemsPerDay, QString planReviewCounts,
                                                   QString albumArrangeMode) = 0;
  virtual QCoro::Task<void> deletePlan(qint64 planId) = 0;
  // date yyyy-MM-dd; without one the service answers for its own today.
  virtual QCoro::Task<DailyTasksDataRef> getDailyTasks(std::optional<QString> date = std::nullopt) = 0;
  virtual QCoro::Task<TaskCalendarEntity> getTaskCalendar(QString weekStartDate) = 0;
  virtual QCoro::Task<WeeklyOverviewRef> getOverview() = 0;
  // A task id of 0 or less fails at once ("完成任务失败: 无效的任务").
  virtual QCoro::Task<TaskCompleteResult> completeTask(qint64 taskId) = 0;
};

}  // namespace lk
