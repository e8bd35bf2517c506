#pragma once
// The banners of the resource page: from the service, else from the banner
// cache (see BookshelfRepository::getBanners).
#include <memory>

#include "core/config/flavor_config.h"
#include "features/bookshelf/domain/repositories/bookshelf_repository.h"

namespace lk {

class GetBannersUseCase {
 public:
  explicit GetBannersUseCase(std::shared_ptr<BookshelfRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<std::vector<BannerItem>> call() const {
    return repository_->getBanners(FlavorConfig::instance().apiCode, QStringLiteral("resource_page"));
  }

 private:
  std::shared_ptr<BookshelfRepository> repository_;
};

}  // namespace lk
