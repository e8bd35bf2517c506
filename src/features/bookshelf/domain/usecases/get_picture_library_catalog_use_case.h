#pragma once
// The picture library's catalogue of one library language ("picture_book" or
// "picture_chinese_book").
#include <memory>

#include "features/bookshelf/domain/repositories/bookshelf_repository.h"

namespace lk {

class GetPictureLibraryCatalogUseCase {
 public:
  explicit GetPictureLibraryCatalogUseCase(std::shared_ptr<BookshelfRepository> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<std::vector<PictureLibraryItemEntity>> call(QString language) const {
    return repository_->getPictureBookCatalog(std::move(language));
  }

 private:
  std::shared_ptr<BookshelfRepository> repository_;
};

}  // namespace lk
