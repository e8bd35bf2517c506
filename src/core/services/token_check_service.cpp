#include "core/services/token_check_service.h"

#include "core/network/base_response.h"
#include "core/network/dio_client.h"
#include "core/services/auth_session_service.h"
#include "core/storage/token_storage_service.h"

namespace lk {

QCoro::Task<> TokenCheckService::checkTokenOnStartup() {
  const int revision = AuthSessionService::instance().authSessionRevision();
  try {
    const std::optional<QString> token = co_await TokenStorageService::getToken();
    if (!token || token->isEmpty()) co_return;
    // The token goes with the request headers, like on every API request.
    const HttpResponse response = co_await DioClient::dio().get(QString::fromLatin1(kCheckTokenPath));
    const auto envelope = BaseResponse<bool>::fromJson(
        response.json(), [](const nlohmann::ordered_json& value) { return JsonReader(value).asBool(); });
    if (envelope.code != 200 || envelope.result != std::optional<bool>(false)) co_return;
    // Refused when the session changed while the check ran.
    co_await TokenStorageService::deleteToken({.expectedSessionRevision = revision});
  } catch (...) {
  }
}

}  // namespace lk
