#pragma once
// The reader's entry to a book: forwards to the repository, adding no checks.
#include "features/reading/domain/repositories/reading_repository.h"

#include <memory>

namespace lk {

class GetBookDetailUseCase {
 public:
  explicit GetBookDetailUseCase(std::shared_ptr<ReadingRepository> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<BookDetail> call(qint64 bookId) const { return repository_->getBookDetail(bookId); }

 private:
  std::shared_ptr<ReadingRepository> repository_;
};

}  // namespace lk
