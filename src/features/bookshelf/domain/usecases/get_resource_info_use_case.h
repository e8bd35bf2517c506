#pragma once
// An album or group with its sub albums and, when known, its shelf status.
#include <memory>

#include "features/bookshelf/domain/repositories/bookshelf_repository.h"

namespace lk {

class GetResourceInfoUseCase {
 public:
  explicit GetResourceInfoUseCase(std::shared_ptr<BookshelfRepository> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<ResourceInfoResult> call(QString resourceId, QString resourceType) const {
    return repository_->getResourceInfo(std::move(resourceId), std::move(resourceType));
  }

 private:
  std::shared_ptr<BookshelfRepository> repository_;
};

}  // namespace lk
