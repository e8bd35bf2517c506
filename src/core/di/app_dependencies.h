#pragma once
// Objects the app keeps for the whole run and builds on first use.
#include <memory>

namespace lk {

class TvInstallRepository;

class AppDependencies {
 public:
  // The one install repository: the verified package cache over the resource
  // download client in the app's own temporary folder, the profile menu over
  // the API client, and the program's channel "lk_tv_install".
  static std::shared_ptr<TvInstallRepository> tvInstallRepository();
  // Tests put their own in place (null: build the app's on next use).
  static void setTvInstallRepository(std::shared_ptr<TvInstallRepository> repository);
};

}  // namespace lk
