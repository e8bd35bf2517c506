#include "features/app_config/data/datasources/app_config_api.h"

#include "platform/http/http_client.h"

namespace lk {

QCoro::Task<BaseResponse<std::vector<AppConfigItem>>> AppConfigApi::getAppConfig() {
  const HttpResponse response = co_await client_->get(QString::fromLatin1(kPath));
  co_return BaseResponse<std::vector<AppConfigItem>>::fromJson(response.json(),
                                                               listReader<AppConfigItem>(&AppConfigItem::fromJson));
}

}  // namespace lk
