#include "features/reading/data/repositories/reading_repository_impl.h"

#include "core/error/exceptions.h"

namespace lk {

QCoro::Task<BookDetail> ReadingRepositoryImpl::getBookDetail(qint64 bookId) {
  auto request = api_.getBookDetail(bookId);
  const auto response = co_await request;
  if (!response.success || !response.result)
    throw AppException(QStringLiteral("获取绘本详情失败: ") + response.msg);
  co_return response.result->toEntity();
}

}  // namespace lk
