#include "core/services/version_limit_service.h"

#include "core/network/dio_client.h"
#include "platform/http/http_client.h"

#include <QDebug>

namespace lk {

namespace {

using Json = nlohmann::ordered_json;

struct Flags {
  bool isLimited = false;
  std::optional<bool> reviewMode;
  bool preInitAllowed = false;
  std::optional<bool> layoutSwitchAllowed;
};

Flags& flags() {
  static Flags f;
  return f;
}

bool codeIs200(const Json& body) {
  const auto code = body.find("code");
  return code != body.end() && code->is_number() && code->get<double>() == 200.0;
}

}  // namespace

bool VersionLimitService::isLimited() { return flags().isLimited; }
std::optional<bool> VersionLimitService::reviewMode() { return flags().reviewMode; }
bool VersionLimitService::preInitAllowed() { return flags().preInitAllowed; }
std::optional<bool> VersionLimitService::layoutSwitchAllowed() { return flags().layoutSwitchAllowed; }

bool VersionLimitService::apply(const Json& body) {
  if (!body.is_object() || !codeIs200(body)) return false;
  const auto result = body.find("result");
  if (result == body.end() || !result->is_object()) return false;
  const auto isLimit = result->find("isLimit");
  if (isLimit == result->end() || !isLimit->is_boolean()) return false;
  const bool limited = isLimit->get<bool>();
  const auto preInit = result->find("preInit");
  Flags& f = flags();
  f.isLimited = limited;
  f.reviewMode = limited;
  f.preInitAllowed = preInit != result->end() && preInit->is_boolean() && preInit->get<bool>();
  return !limited;
}

QCoro::Task<bool> VersionLimitService::check(HttpClient& client) {
  bool outcome = false;
  try {
    const HttpResponse response = co_await client.get(QStringLiteral("/member/app/version/limit"));
    outcome = apply(response.json());
  } catch (const std::exception& error) {
    qWarning().noquote() << "version limit check failed:" << error.what();
    outcome = false;
  }
  if (!flags().layoutSwitchAllowed) flags().layoutSwitchAllowed = outcome;
  co_return outcome;
}

QCoro::Task<bool> VersionLimitService::check() { co_return co_await check(DioClient::dio()); }

void VersionLimitService::resetForTesting() { flags() = Flags{}; }

}  // namespace lk
