#pragma once
// The service client of the remote app configuration: GET "/user/app/config"
// read as the reply envelope with a list of records as payload (a "result"
// that is not a list gives an empty list).
#include "core/network/base_response.h"
#include "features/app_config/data/models/app_config_item.h"

#include <QCoroTask>

#include <vector>

namespace lk {

class HttpClient;

class AppConfigApi {
 public:
  static constexpr const char* kPath = "/user/app/config";

  // The client must outlive the calls.
  explicit AppConfigApi(HttpClient& client) : client_(&client) {}

  // Throws HttpException for transport errors and JsonReadError for a reply
  // that cannot be read.
  QCoro::Task<BaseResponse<std::vector<AppConfigItem>>> getAppConfig();

 private:
  HttpClient* client_;
};

}  // namespace lk
