#pragma once
// The picture library's shelf operations over the user's shelf.
#include "features/my_bookshelf/domain/repositories/my_bookshelf_repository.h"

#include <memory>

namespace lk {

class PictureLibraryBookshelfUseCases {
 public:
  explicit PictureLibraryBookshelfUseCases(std::shared_ptr<MyBookshelfRepository> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<bool> check(QString resourceType, qint64 resourceId) const {
    return repository_->checkInBookshelf(std::move(resourceType), resourceId);
  }
  // Adds when `inShelf`, else removes; completes when the service accepted.
  QCoro::Task<void> set(QString resourceType, qint64 resourceId, bool inShelf) const {
    return inShelf ? repository_->addToBookshelf(std::move(resourceType), resourceId)
                   : repository_->removeFromBookshelf(std::move(resourceType), resourceId);
  }

 private:
  std::shared_ptr<MyBookshelfRepository> repository_;
};

}  // namespace lk
