#pragma once
// A category, or one of its sub categories, with one page of its resources.
#include <memory>

#include "features/bookshelf/domain/repositories/bookshelf_repository.h"

namespace lk {

class GetCategoryDetailUseCase {
 public:
  explicit GetCategoryDetailUseCase(std::shared_ptr<BookshelfRepository> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<CategoryDetailResult> call(int pageNo, int pageSize, QString resourceType,
                                         std::optional<QString> subCategoryId = std::nullopt) const {
    return repository_->getCategoryDetail(pageNo, pageSize, std::move(resourceType), std::move(subCategoryId));
  }

 private:
  std::shared_ptr<BookshelfRepository> repository_;
};

}  // namespace lk
