#pragma once
// Downloads the remote app configuration and keeps it in the stored copy.
#include "core/error/either.h"
#include "features/app_config/data/datasources/app_config_api.h"

#include <QCoroTask>

#include <vector>

namespace lk {

class AppConfigRepository {
 public:
  explicit AppConfigRepository(AppConfigApi api) : api_(api) {}

  // The downloaded records, stored whole; a refused answer gives a
  // ServerFailure with its "msg", a transport error the shared transport
  // failure, anything else (a storage failure too) an UnknownFailure
  // "获取App配置失败: <error>". A failure leaves the stored copy untouched.
  QCoro::Task<Either<std::vector<AppConfigItem>>> fetchAndSaveConfig();
  // The same, ignoring the result and every error.
  QCoro::Task<> fetchAndUpdateConfigAsync();

 private:
  AppConfigApi api_;
};

}  // namespace lk
