#pragma once
#include "features/settings/domain/repositories/bookshelf_layout_repository.h"

#include <memory>

namespace lk {

// Saves the user's layout choice for the next start.
class SaveBookshelfLayout {
 public:
  explicit SaveBookshelfLayout(std::shared_ptr<BookshelfLayoutRepository> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<void> operator()(BookshelfLayout layout) const { return repository_->saveLayout(layout); }

 private:
  std::shared_ptr<BookshelfLayoutRepository> repository_;
};

}  // namespace lk
