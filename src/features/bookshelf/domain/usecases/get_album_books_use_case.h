#pragma once
// One page (30 books) of an album, or of a whole group when only the group is given.
#include <memory>

#include "features/bookshelf/domain/repositories/bookshelf_repository.h"

namespace lk {

class GetAlbumBooksUseCase {
 public:
  static constexpr int kPageSize = 30;

  explicit GetAlbumBooksUseCase(std::shared_ptr<BookshelfRepository> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<AlbumBooksResult> call(std::optional<QString> albumId, QString albumType,
                                     std::optional<QString> groupId, int pageNo) const {
    return repository_->getAlbumBooks(std::move(albumId), std::move(albumType), pageNo, kPageSize,
                                      std::move(groupId));
  }

 private:
  std::shared_ptr<BookshelfRepository> repository_;
};

}  // namespace lk
