#include "features/study_circle/data/repositories/study_circle_repository_impl.h"

#include "core/error/exceptions.h"

namespace lk {

QCoro::Task<LearningStatistics> StudyCircleRepositoryImpl::getStatistics(QString month) {
  StudyCircleApi api = api_;
  const BaseResponse<LearningStatisticsDto> response = co_await api.getStatistics(month);
  if (!response.success || !response.result) throw AppException(QStringLiteral("获取学习统计失败: ") + response.msg);
  co_return response.result->toEntity();
}

QCoro::Task<LearningHistoryPage> StudyCircleRepositoryImpl::getHistory(int page, int pageSize) {
  StudyCircleApi api = api_;
  const BaseResponse<LearningHistoryResponseDto> response = co_await api.getHistory(page, pageSize);
  if (!response.success || !response.result) throw AppException(QStringLiteral("获取学习历史失败: ") + response.msg);
  LearningHistoryPage result;
  for (const LearningHistoryItemDto& row : response.result->content) result.items.push_back(row.toEntity());
  result.total = response.result->totalElements;
  co_return result;
}

}  // namespace lk
