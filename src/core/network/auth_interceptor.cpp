#include "core/network/auth_interceptor.h"

#include "core/error/exceptions.h"
#include "core/network/navigation_service.h"
#include "core/services/auth_session_service.h"
#include "core/storage/token_storage_service.h"
#include "platform/router/router.h"

#include <QUrl>

namespace lk {

namespace {

const QString kLoginLocation = QStringLiteral("/login");

bool& handlingUnauthorized() {
  static bool handling = false;
  return handling;
}

// The "code" of a JSON object body, when there is one.
std::optional<double> bodyCode(const HttpResponse& response) {
  if (!response.hasJson()) return std::nullopt;
  const auto& json = response.json();
  if (!json.is_object()) return std::nullopt;
  const auto code = json.find("code");
  if (code == json.end() || !code->is_number()) return std::nullopt;
  return code->get<double>();
}

std::optional<int> stampedRevision(const RequestOptions& options) {
  const QVariant value = options.extra.value(QString::fromLatin1(AuthInterceptor::kAuthSessionRevision));
  if (value.typeId() != QMetaType::Int && value.typeId() != QMetaType::LongLong) return std::nullopt;
  return value.toInt();
}

QCoro::Task<> invalidateSessionAndNavigate(RequestOptions options, std::optional<int> stamped) {
  const auto& last = AuthSessionService::instance().lastChange();
  if (!last || last->type != AuthSessionChangeType::expired) {
    bool sessionChanged = false;
    try {
      co_await TokenStorageService::deleteToken(
          {.changeType = AuthSessionChangeType::expired, .expectedSessionRevision = stamped});
    } catch (const AuthStorageSessionChangedException&) {
      sessionChanged = true;
    } catch (...) {
      // The credentials count as void for this run even when the flag could
      // not be written; the sign-in page still opens.
    }
    if (sessionChanged) co_return;
  }

  Router* router = NavigationService::currentContext();
  if (router == nullptr) co_return;
  const QString location = QUrl(router->currentLocation()).path();
  if (location == kLoginLocation) co_return;
  if (options.extraFlag(QString::fromLatin1(AuthInterceptor::kPopOnUnauthorized)) && router->canPop() &&
      AuthInterceptor::ownsProtectedRequest(location, options.path)) {
    co_await router->replace(kLoginLocation);
  } else {
    co_await router->push(kLoginLocation);
  }
}

QCoro::Task<> runUnauthorizedHandling(RequestOptions options, std::optional<int> stamped) {
  try {
    co_await invalidateSessionAndNavigate(std::move(options), stamped);
  } catch (...) {
  }
  handlingUnauthorized() = false;
}

}  // namespace

bool AuthInterceptor::isHandlingUnauthorized() { return handlingUnauthorized(); }

bool AuthInterceptor::ownsProtectedRequest(const QString& location, const QString& path) {
  if (location == QLatin1String("/audio-player")) return path.startsWith(QLatin1String("/v2/resource/audio/"));
  if (location == QLatin1String("/video-player")) return path.startsWith(QLatin1String("/v2/resource/video/"));
  if (location == QLatin1String("/reading"))
    return path == QLatin1String("/v2/resource/book/detail") || path == QLatin1String("/member/ise/authorization");
  if (location == QLatin1String("/free-practice-follow-compare"))
    return path == QLatin1String("/member/ise/authorization");
  return false;
}

void AuthInterceptor::handleUnauthorizedNavigation(const RequestOptions& options) {
  const std::optional<int> stamped = stampedRevision(options);
  if (options.extraFlag(QString::fromLatin1(kAllowAnonymous))) return;
  if (handlingUnauthorized()) return;
  if (stamped && *stamped != AuthSessionService::instance().authSessionRevision()) return;
  handlingUnauthorized() = true;
  // Not awaited: the flag stays set until the sign-in page has been closed.
  runUnauthorizedHandling(options, stamped);
}

QCoro::Task<RequestHookResult> AuthInterceptor::onRequest(RequestOptions options) {
  options.extra.insert(QString::fromLatin1(kAuthSessionRevision), AuthSessionService::instance().authSessionRevision());
  co_return RequestHookResult::next(std::move(options));
}

QCoro::Task<ResponseHookResult> AuthInterceptor::onResponse(HttpResponse response) {
  std::optional<QString> refusal;
  try {
    const std::optional<double> code = bodyCode(response);
    if (code == 401.0) {
      handleUnauthorizedNavigation(response.requestOptions);
      refusal = response.requestOptions.extraFlag(QString::fromLatin1(kAllowAnonymous))
                    ? QStringLiteral("资源暂不可用，请稍后重试")
                    : QStringLiteral("未授权，请先登录");
    } else if (code == 4001.0) {
      refusal = QStringLiteral("需要会员权限");
    }
  } catch (...) {
    refusal.reset();
  }
  if (refusal) {
    RequestOptions options = response.requestOptions;
    co_return ResponseHookResult::reject(
        HttpException(HttpException::Kind::BadResponse, std::move(options), *refusal, std::move(response)));
  }
  co_return ResponseHookResult::next(std::move(response));
}

QCoro::Task<ErrorHookResult> AuthInterceptor::onError(HttpException error) {
  try {
    if (const auto& response = error.response()) {
      if (response->statusCode == 401 || bodyCode(*response) == 401.0)
        handleUnauthorizedNavigation(error.requestOptions());
    }
  } catch (...) {
  }
  co_return ErrorHookResult::next(std::move(error));
}

}  // namespace lk
