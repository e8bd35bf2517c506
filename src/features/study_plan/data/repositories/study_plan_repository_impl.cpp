#include "features/study_plan/data/repositories/study_plan_repository_impl.h"

#include "core/error/exceptions.h"

#include <QLoggingCategory>

namespace lk {

namespace {

Q_LOGGING_CATEGORY(lcStudyPlanRepository, "lk.study_plan")

// The payload of a successful reply, else the operation's failure text with
// the service's message.
template <typename T>
const T& studyPlanPayload(const BaseResponse<T>& response, const char* failure) {
  if (!response.success || !response.result) throw AppException(QString::fromUtf8(failure) + response.msg);
  return *response.result;
}

}  // namespace

QCoro::Task<PublicPlanPage> StudyPlanRepositoryImpl::getPublicPlans(QString displayType, int pageNo, int pageSize) {
  const auto response = co_await api_.getPublicPlans(displayType, pageNo, pageSize);
  co_return studyPlanPayload(response, "获取公共计划列表失败: ").toEntity();
}

QCoro::Task<MyPlanPageRef> StudyPlanRepositoryImpl::getMyPlans(int pageNo, int pageSize, std::optional<QString> status) {
  const auto response = co_await api_.getMyPlans(pageNo, pageSize, status);
  MyPlanPageRef page = std::make_shared<const MyPlanPage>(studyPlanPayload(response, "获取个人计划列表失败: ").toEntity());
  co_return page;
}

QCoro::Task<PlanDetailRef> StudyPlanRepositoryImpl::getPlanDetail(qint64 planId, int pageNo, int pageSize) {
  const auto response = co_await api_.getPlanDetail(planId, pageNo, pageSize);
  PlanDetailRef detail = std::make_shared<const PlanDetail>(studyPlanPayload(response, "获取计划详情失败: ").toEntity());
  co_return detail;
}

QCoro::Task<qint64> StudyPlanRepositoryImpl::joinPlan(qint64 planId) {
  const auto response = co_await api_.joinPlan(planId);
  const qint64 accountPlanId = studyPlanPayload(response, "加入计划失败: ").accountPlanId;
  co_return accountPlanId;
}

QCoro::Task<CreatePlanResult> StudyPlanRepositoryImpl::createPlan(QString planName,
                                                                 std::vector<PlanResourceSelection> planResources,
                                                                 int planItemsPerDay, QString planReviewCounts,
                                                                 QString albumArrangeMode) {
  const auto response =
      co_await api_.createPlan(planName, std::move(planResources), planItemsPerDay, planReviewCounts, albumArrangeMode);
  co_return studyPlanPayload(response, "创建计划失败: ").toEntity();
}

QCoro::Task<void> StudyPlanRepositoryImpl::deletePlan(qint64 planId) {
  const auto response = co_await api_.deletePlan(planId);
  if (!response.success) throw AppException(QStringLiteral("删除计划失败: ") + response.msg);
}

QCoro::Task<DailyTasksDataRef> StudyPlanRepositoryImpl::getDailyTasks(std::optional<QString> date) {
  const auto response = co_await api_.getDailyTasks(date);
  const DailyTasksDto& dto = studyPlanPayload(response, "获取学习任务失败: ");
  qCInfo(lcStudyPlanRepository, "daily tasks: total %lld, completed %lld, %zu plan groups",
         static_cast<long long>(dto.totalCount), static_cast<long long>(dto.completedCount), dto.planGroups.size());
  for (const PlanTaskGroupDto& group : dto.planGroups) {
    qCInfo(lcStudyPlanRepository, "daily tasks: plan %lld %s, %zu tasks", static_cast<long long>(group.planId),
           qUtf8Printable(group.planName), group.tasks.size());
  }
  DailyTasksDataRef data = std::make_shared<const DailyTasksData>(dto.toEntity());
  qCInfo(lcStudyPlanRepository, "daily tasks: total %lld, %zu tasks in %zu groups",
         static_cast<long long>(data->totalCount), data->tasks.size(), data->planGroups.size());
  co_return data;
}

QCoro::Task<TaskCalendarEntity> StudyPlanRepositoryImpl::getTaskCalendar(QString weekStartDate) {
  const auto response = co_await api_.getTaskCalendar(weekStartDate);
  co_return studyPlanPayload(response, "获取任务日历失败: ").toEntity();
}

QCoro::Task<WeeklyOverviewRef> StudyPlanRepositoryImpl::getOverview() {
  const auto response = co_await api_.getOverview();
  WeeklyOverviewRef overview = std::make_shared<const WeeklyOverview>(studyPlanPayload(response, "获取本周概览失败: ").toEntity());
  co_return overview;
}

QCoro::Task<TaskCompleteResult> StudyPlanRepositoryImpl::completeTask(qint64 taskId) {
  // Plan-day tasks without an id reach the players as 0: nothing to send.
  if (taskId <= 0) throw AppException(QStringLiteral("完成任务失败: 无效的任务"));
  const auto response = co_await api_.completeTask(taskId);
  studyPlanPayload(response, "完成任务失败: ");
  co_return TaskCompleteResult{};
}

}  // namespace lk
