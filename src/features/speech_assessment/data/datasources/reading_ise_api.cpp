#include "features/speech_assessment/data/datasources/reading_ise_api.h"

#include "core/network/auth_interceptor.h"

namespace lk {

QCoro::Task<BaseResponse<IseAuthorizationDto>> ReadingIseApi::getAuthorization() {
  RequestOptions options;
  options.responseType = ResponseType::Json;
  options.extra.insert(QString::fromLatin1(AuthInterceptor::kPopOnUnauthorized), true);
  auto request = client_->get(QStringLiteral("/member/ise/authorization"), std::move(options));
  const HttpResponse response = co_await request;
  co_return BaseResponse<IseAuthorizationDto>::fromJson(
      response.json(), [](const Json& result) { return IseAuthorizationDto::fromJson(result); });
}

}  // namespace lk
