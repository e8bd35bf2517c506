#pragma once
// First interceptor of the API client: adds the identifying headers "v" (app
// version), "t" (platform), "token", "deviceId" and "Content-Type", replacing
// same-named ones. When the token or the device id cannot be read the request
// goes on without any of the five.
//
// The token goes to the API's own origin only: a request whose path is an
// absolute address is refused before anything is added.
#include "platform/http/interceptor.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace lk {

class HeaderInterceptor : public Interceptor {
 public:
  using TokenSource = std::function<QCoro::Task<std::optional<QString>>()>;
  using DeviceIdSource = std::function<QCoro::Task<QString>()>;

  static constexpr const char* kPlatformName = "windows";

  HeaderInterceptor(QString appVersion, TokenSource token, DeviceIdSource deviceId);

  QCoro::Task<RequestHookResult> onRequest(RequestOptions options) override;

 private:
  QString appVersion_;
  TokenSource token_;
  DeviceIdSource deviceId_;
};

}  // namespace lk
