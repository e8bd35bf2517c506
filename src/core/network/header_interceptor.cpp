#include "core/network/header_interceptor.h"

namespace lk {

HeaderInterceptor::HeaderInterceptor(QString appVersion, TokenSource token, DeviceIdSource deviceId)
    : appVersion_(std::move(appVersion)), token_(std::move(token)), deviceId_(std::move(deviceId)) {}

QCoro::Task<RequestHookResult> HeaderInterceptor::onRequest(RequestOptions options) {
  if (options.isAbsolutePath()) {
    RequestOptions refused = options;
    co_return RequestHookResult::reject(HttpException(HttpException::Kind::Unknown, std::move(refused),
                                                      QStringLiteral("the API client only sends to its own base address")));
  }
  try {
    const std::optional<QString> token = co_await token_();
    const QString deviceId = co_await deviceId_();
    options.headers.set(QStringLiteral("v"), appVersion_);
    options.headers.set(QStringLiteral("t"), QString::fromLatin1(kPlatformName));
    // Empty but not null: a null value would drop the header altogether.
    options.headers.set(QStringLiteral("token"), token.value_or(QStringLiteral("")));
    options.headers.set(QStringLiteral("deviceId"), deviceId);
    options.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
  } catch (...) {
    // Without a readable token none of the headers is sent; the service then
    // treats the request as anonymous.
  }
  co_return RequestHookResult::next(std::move(options));
}

}  // namespace lk
