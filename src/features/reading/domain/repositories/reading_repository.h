#pragma once
#include "features/reading/domain/entities/book_detail.h"

#include <QCoroTask>

namespace lk {

class ReadingRepository {
 public:
  virtual ~ReadingRepository() = default;
  // The book as the service describes it; refusals throw AppException.
  virtual QCoro::Task<BookDetail> getBookDetail(qint64 bookId) = 0;
};

}  // namespace lk
