#pragma once
// The banners of the resource page stored by the last successful answer,
// without a request; the classic bookshelf shows them before the network answers.
#include <memory>

#include "features/bookshelf/domain/repositories/bookshelf_repository.h"

namespace lk {

class GetBannersCacheUseCase {
 public:
  explicit GetBannersCacheUseCase(std::shared_ptr<BookshelfRepository> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<std::vector<BannerItem>> call() const {
    return repository_->getCachedBanners(QStringLiteral("resource_page"));
  }

 private:
  std::shared_ptr<BookshelfRepository> repository_;
};

}  // namespace lk
