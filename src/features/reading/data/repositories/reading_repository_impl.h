#pragma once
// ReadingRepository over one ReadingApi; caches nothing. A reply is accepted
// when `success` is true and a payload is present (the code is not
// consulted); otherwise AppException "获取绘本详情失败: <msg>". Reading
// errors, interceptor rejections and transport errors pass through unchanged.
#include "features/reading/data/datasources/reading_api.h"
#include "features/reading/domain/repositories/reading_repository.h"

namespace lk {

class ReadingRepositoryImpl : public ReadingRepository {
 public:
  explicit ReadingRepositoryImpl(ReadingApi api) : api_(api) {}
  QCoro::Task<BookDetail> getBookDetail(qint64 bookId) override;

 private:
  ReadingApi api_;
};

}  // namespace lk
