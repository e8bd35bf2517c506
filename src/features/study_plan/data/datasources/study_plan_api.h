#pragma once
// The study-plan service client over the shared API client: one operation per
// endpoint under "/v2/study-plan", each reading the reply envelope with its
// payload record. No request carries interceptor markers or headers of its
// own. Unreadable replies throw JsonReadError; transport errors pass.
#include "core/network/base_response.h"
#include "features/study_plan/data/models/daily_tasks_dto.h"
#include "features/study_plan/data/models/my_plan_dto.h"
#include "features/study_plan/data/models/plan_detail_dto.h"
#include "features/study_plan/data/models/plan_result_dtos.h"
#include "features/study_plan/data/models/public_plan_dto.h"
#include "features/study_plan/data/models/task_calendar_dto.h"
#include "features/study_plan/data/models/weekly_overview_dto.h"
#include "features/study_plan/domain/repositories/study_plan_repository.h"
#include "platform/http/http_client.h"

#include <QCoroTask>

#include <optional>
#include <vector>

namespace lk {

class StudyPlanApi {
 public:
  explicit StudyPlanApi(HttpClient& client) : client_(&client) {}

  QCoro::Task<BaseResponse<PublicPlanPageDto>> getPublicPlans(QString displayType, int pageNo, int pageSize);
  QCoro::Task<BaseResponse<MyPlanPageDto>> getMyPlans(int pageNo, int pageSize, std::optional<QString> status);
  QCoro::Task<BaseResponse<PlanDetailDto>> getPlanDetail(qint64 planId, int pageNo, int pageSize);
  QCoro::Task<BaseResponse<JoinPlanResultDto>> joinPlan(qint64 planId);
  QCoro::Task<BaseResponse<CreatePlanResultDto>> createPlan(QString planName, std::vector<PlanResourceSelection> planResources,
                                                            int planItemsPerDay, QString planReviewCounts,
                                                            QString albumArrangeMode);
  // The payload is held as it comes.
  QCoro::Task<BaseResponse<Json>> deletePlan(qint64 planId);
  QCoro::Task<BaseResponse<DailyTasksDto>> getDailyTasks(std::optional<QString> date);
  QCoro::Task<BaseResponse<TaskCalendarDto>> getTaskCalendar(QString weekStartDate);
  QCoro::Task<BaseResponse<WeeklyOverviewDto>> getOverview();
  QCoro::Task<BaseResponse<TaskCompleteResultDto>> completeTask(qint64 taskId);

 private:
  HttpClient* client_;
};

}  // namespace lk
