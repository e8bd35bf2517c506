#include "features/study_plan/data/repositories/study_plan_repository_impl.h"

#include "core/error/exceptions.h"

namespace lk {

QCoro::Task<void> StudyPlanRepositoryImpl::completeTask(qint64 taskId) {
  const auto response = co_await api_.completeTask(taskId);
  if (!response.success || !response.result) throw AppException(QStringLiteral("完成任务失败: ") + response.msg);
}

}  // namespace lk
