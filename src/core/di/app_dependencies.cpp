#include "core/di/app_dependencies.h"

#include "core/network/dio_client.h"
#include "core/services/app_host.h"
#include "features/profile/data/repositories/profile_repository_impl.h"
#include "features/tv_install/data/repositories/tv_install_repository_impl.h"
#include "platform/storage/app_folders.h"

namespace lk {

namespace {

std::shared_ptr<TvInstallRepository>& appTvInstallRepository() {
  // Never destroyed: sessions and sockets must not outlive Qt at exit.
  static auto* repository = new std::shared_ptr<TvInstallRepository>();
  return *repository;
}

}  // namespace

std::shared_ptr<TvInstallRepository> AppDependencies::tvInstallRepository() {
  std::shared_ptr<TvInstallRepository>& repository = appTvInstallRepository();
  if (!repository) {
    // The package cache lives in the app's own temporary folder, never the shared one.
    auto cache = std::make_shared<TvApkCache>(DioClient::resourceDio(), [] { return AppFolders::tempDir(); });
    auto profile = std::make_shared<ProfileRepositoryImpl>(ProfileApi(DioClient::dio()));
    repository = std::make_shared<TvInstallRepositoryImpl>(cache, profile, AppHost::channels());
  }
  return repository;
}

void AppDependencies::setTvInstallRepository(std::shared_ptr<TvInstallRepository> repository) {
  appTvInstallRepository() = std::move(repository);
}

}  // namespace lk
