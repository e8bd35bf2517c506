#pragma once
// One page (20 entries) of the user's shelf.
#include <memory>

#include "features/my_bookshelf/domain/repositories/my_bookshelf_repository.h"

namespace lk {

class GetMyBookshelfListUseCase {
 public:
  static constexpr int kPageSize = 20;

  explicit GetMyBookshelfListUseCase(std::shared_ptr<MyBookshelfRepository> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<std::pair<std::vector<Book>, bool>> call(int page) const {
    return repository_->getList(page, kPageSize);
  }

 private:
  std::shared_ptr<MyBookshelfRepository> repository_;
};

}  // namespace lk
