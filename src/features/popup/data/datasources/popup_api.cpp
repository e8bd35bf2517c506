#include "features/popup/data/datasources/popup_api.h"

namespace lk {

QCoro::Task<BaseResponse<PopupDto>> PopupApi::getPopup() {
  RequestOptions options;
  options.responseType = ResponseType::Json;
  HttpClient* client = client_;
  const HttpResponse response = co_await client->get(QStringLiteral("/common/popup"), std::move(options));
  co_return BaseResponse<PopupDto>::fromJson(
      response.json(), [](const Json& result) { return PopupDto::fromJson(JsonReader(result, "result")); });
}

}  // namespace lk
