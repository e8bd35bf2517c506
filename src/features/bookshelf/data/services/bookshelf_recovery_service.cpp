#include "features/bookshelf/data/services/bookshelf_recovery_service.h"

#include <QDebug>

#include "core/analytics/analytics_service.h"
#include "core/network/dio_client.h"
#include "core/services/privacy_consent_service.h"
#include "core/services/token_check_service.h"
#include "core/services/version_limit_service.h"
#include "core/storage/token_storage_service.h"
#include "features/app_config/data/repositories/app_config_repository.h"

namespace lk {

namespace {

QCoro::Task<void> checkVersionLimit() { co_await VersionLimitService::check(DioClient::dio()); }

QCoro::Task<void> fetchGlobalConfig() {
  AppConfigRepository repository{AppConfigApi(DioClient::dio())};
  co_await repository.fetchAndSaveConfig();
}

QCoro::Task<void> retryAnalytics() { co_await AnalyticsService::instance().retryInitialize(); }

}  // namespace

BookshelfRecoveryService::BookshelfRecoveryService() : BookshelfRecoveryService(appSteps()) {}

BookshelfRecoveryService::BookshelfRecoveryService(Steps steps) : steps_(std::move(steps)) {}

BookshelfRecoveryService::Steps BookshelfRecoveryService::appSteps() {
  return Steps{&checkVersionLimit, &TokenCheckService::checkTokenOnStartup, &fetchGlobalConfig,
               &BookshelfRecoveryService::analyticsAllowed, &retryAnalytics};
}

QCoro::Task<bool> BookshelfRecoveryService::analyticsAllowed() {
  if (!VersionLimitService::isLimited() && VersionLimitService::preInitAllowed()) co_return true;
  if (PrivacyConsentService::hasAgreed()) co_return true;
  co_return co_await TokenStorageService::hasValidToken();
}

QCoro::Task<void> BookshelfRecoveryService::recover(Step reload, bool pageSavesGlobalConfig) const {
  co_await attempt(steps_.checkVersionLimit);
  co_await attempt(steps_.checkToken);
  if (!pageSavesGlobalConfig) co_await attempt(steps_.fetchGlobalConfig);
  co_await reload();
  const Step analytics = [this] { return retryAnalyticsIfAllowed(); };
  co_await attempt(analytics);
}

QCoro::Task<void> BookshelfRecoveryService::retryAnalyticsIfAllowed() const {
  // Awaited in its own statement: g++ 12 mishandles a co_await inside an if condition.
  const bool allowed = co_await steps_.analyticsAllowed();
  if (allowed) co_await steps_.retryAnalytics();
}

QCoro::Task<void> BookshelfRecoveryService::attempt(const Step& step) {
  try {
    co_await step();
  } catch (const std::exception& error) {
    qWarning() << "bookshelf recovery: a step failed:" << error.what();
  } catch (...) {
    qWarning() << "bookshelf recovery: a step failed";
  }
}

}  // namespace lk
