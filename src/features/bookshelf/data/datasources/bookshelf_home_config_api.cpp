#include "features/bookshelf/data/datasources/bookshelf_home_config_api.h"

#include "platform/http/http_client.h"

namespace lk {

QCoro::Task<Json> BookshelfHomeConfigApi::getAppConfig() {
  const HttpResponse response = co_await client_.get(QStringLiteral("/user/app/config"));
  co_return response.json();
}

}  // namespace lk
