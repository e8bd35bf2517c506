#include "core/analytics/analytics_service.h"

#include "core/config/flavor_config.h"
#include "core/services/app_host.h"
#include "platform/time/clock.h"

namespace lk {

namespace {

std::unique_ptr<AnalyticsService>& holder() {
  static std::unique_ptr<AnalyticsService>* service = new std::unique_ptr<AnalyticsService>();  // lives for the process
  return *service;
}

QDateTime now() { return Clock::shared().now(); }

}  // namespace

AnalyticsService& AnalyticsService::instance() {
  if (!holder()) holder().reset(new AnalyticsService());
  return *holder();
}

void AnalyticsService::resetForTesting() { holder().reset(new AnalyticsService()); }

MethodChannelRegistry* AnalyticsService::channels() const {
  return channels_ != nullptr ? channels_ : AppHost::channels();
}

QCoro::Task<> AnalyticsService::initialize(AnalyticsConfig config) {
  offeredConfig_ = config;
  if (initialized_ || initializing_ || !config.enabled) co_return;
  initializing_ = true;
  auto provider = std::make_unique<UmengAnalyticsProvider>(channels());
  bool accepted = false;
  try {
    accepted = co_await provider->initialize(config);
  } catch (...) {
    accepted = false;
  }
  initializing_ = false;
  if (!accepted) co_return;  // the service is inert: keep no provider
  provider_ = std::move(provider);
  config_ = std::move(config);
  initialized_ = true;
}

QCoro::Task<> AnalyticsService::retryInitialize() {
  if (initialized_ || !offeredConfig_) co_return;
  co_await initialize(*offeredConfig_);
}

QCoro::Task<> AnalyticsService::trackEvent(AnalyticsEvent event) {
  if (!initialized_ || !provider_) co_return;
  nlohmann::ordered_json forwarded = nlohmann::ordered_json::object();
  if (config_ && FlavorConfig::isInstalled()) {
    forwarded["brand"] = brandName(FlavorConfig::instance().brand).toStdString();
    forwarded["app_version"] = FlavorConfig::instance().appVersion.toStdString();
  }
  forwarded["timestamp"] = now().toMSecsSinceEpoch();
  for (auto it = event.properties.begin(); it != event.properties.end(); ++it) forwarded[it.key()] = it.value();
  co_await provider_->onEvent(event.name, forwarded);
}

QCoro::Task<> AnalyticsService::pageStart(const QString& pageName, const QString& pageInstanceId) {
  if (!initialized_ || !provider_ || pageName.isEmpty()) co_return;
  if (!startedPages_.insert(pageInstanceId).second) co_return;
  co_await provider_->onPageStart(pageName);
}

QCoro::Task<> AnalyticsService::enterPage(QString pageName, QString pageInstanceId, QString routeName,
                                          std::optional<QString> routePath, std::optional<QString> previousPage,
                                          std::optional<QString> previousRoute) {
  if (pageName.isEmpty()) co_return;
  pageStartTimes_[pageInstanceId] = now();
  co_await pageStart(pageName, pageInstanceId);
  nlohmann::ordered_json properties = nlohmann::ordered_json::object();
  properties["page_name"] = pageName.toStdString();
  properties["route_name"] = routeName.toStdString();
  if (routePath) properties["route_path"] = routePath->toStdString();
  if (previousPage) properties["previous_page"] = previousPage->toStdString();
  if (previousRoute) properties["previous_route"] = previousRoute->toStdString();
  co_await trackEvent(AnalyticsEvent::pageView(pageName, properties));
}

QCoro::Task<> AnalyticsService::leavePage(QString leaveType, std::optional<QString> nextPage,
                                          std::optional<QString> nextRoute, QString pageName,
                                          QString pageInstanceId, QString routeName,
                                          std::optional<QString> routePath) {
  if (pageName.isEmpty() || startedPages_.count(pageInstanceId) == 0) co_return;
  std::optional<qint64> stay;
  if (auto it = pageStartTimes_.find(pageInstanceId); it != pageStartTimes_.end()) {
    stay = it->second.msecsTo(now());
    pageStartTimes_.erase(it);
  }
  PageLeaveDetails details{pageName, routeName, routePath, nextPage, nextRoute, leaveType, stay};
  co_await trackEvent(AnalyticsEvent::pageLeave(details));
  if (startedPages_.erase(pageInstanceId) > 0 && initialized_ && provider_) co_await provider_->onPageEnd(pageName);
}

QCoro::Task<> AnalyticsService::startTabPage(QString tabPageName) {
  currentTabPage_ = tabPageName;
  co_await enterPage(tabPageName, tabPageName, tabPageName, tabPageName);
}

QCoro::Task<> AnalyticsService::resumeCurrentTabPage() {
  if (!currentTabPage_) co_return;
  const QString tab = *currentTabPage_;
  co_await enterPage(tab, tab, tab, tab);
}

QCoro::Task<> AnalyticsService::endCurrentTabPage() {
  if (!currentTabPage_) co_return;
  const QString tab = *currentTabPage_;
  co_await leavePage(QString::fromLatin1("unknown"), std::nullopt, std::nullopt, tab, tab, tab, tab);
}

QCoro::Task<> AnalyticsService::trackPageView(QString pageName, nlohmann::ordered_json properties) {
  co_await trackEvent(AnalyticsEvent::pageView(pageName, properties));
}

QCoro::Task<> AnalyticsService::trackClick(QString pageName, QString target, nlohmann::ordered_json properties) {
  co_await trackEvent(AnalyticsEvent::click(pageName, target, properties));
}

QCoro::Task<> AnalyticsService::trackMediaAction(QString action, QString mediaType,
                                                 nlohmann::ordered_json extraProperties, QString resourceId,
                                                 QString resourceTitle, MediaActionDetails details) {
  co_await trackEvent(
      AnalyticsEvent::mediaAction(action, mediaType, extraProperties, resourceId, resourceTitle, details));
}

QCoro::Task<> AnalyticsService::trackReadingAction(QString action, QString resourceId, QString resourceTitle,
                                                   int pageIndex, nlohmann::ordered_json extraProperties,
                                                   QString readingMode) {
  co_await trackEvent(
      AnalyticsEvent::readingAction(action, resourceId, resourceTitle, pageIndex, extraProperties, readingMode));
}

QCoro::Task<> AnalyticsService::trackResourceClick(QString resourceId, QString resourceTitle, QString resourceType,
                                                   QString sourcePage) {
  co_await trackEvent(AnalyticsEvent::resourceClick(resourceId, resourceTitle, resourceType, sourcePage));
}

QCoro::Task<> AnalyticsService::signOff() {
  if (!initialized_ || !provider_) co_return;
  co_await provider_->onProfileSignOff();
}

QCoro::Task<> AnalyticsService::pageEnd(QString pageName, QString pageInstanceId) {
  if (!initialized_ || !provider_ || pageName.isEmpty()) co_return;
  if (startedPages_.erase(pageInstanceId) == 0) co_return;
  co_await provider_->onPageEnd(pageName);
}

}  // namespace lk
