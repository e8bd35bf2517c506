#pragma once
// Takes one resource off the user's shelf.
#include <memory>

#include "features/my_bookshelf/domain/repositories/my_bookshelf_repository.h"

namespace lk {

class RemoveMyBookshelfItemUseCase {
 public:
  explicit RemoveMyBookshelfItemUseCase(std::shared_ptr<MyBookshelfRepository> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<void> call(QString resourceType, qint64 resourceId) const {
    return repository_->removeFromBookshelf(std::move(resourceType), resourceId);
  }

 private:
  std::shared_ptr<MyBookshelfRepository> repository_;
};

}  // namespace lk
