#pragma once
// The app's single usage-analytics facade. Pages report entering and leaving,
// controls report clicks, the reader and the players report actions. Events
// leave the process only after the analytics service accepted the
// initialisation; in this build nobody answers its channel, so the facade
// stays inert while its bookkeeping runs as usual. No operation fails or
// delays its caller.
#include "core/analytics/analytics_event.h"
#include "core/analytics/umeng_analytics_provider.h"
#include "core/config/analytics_config.h"

#include <QCoroTask>
#include <QDateTime>

#include <map>
#include <memory>
#include <optional>
#include <set>

namespace lk {

class MethodChannelRegistry;

class AnalyticsService {
 public:
  static AnalyticsService& instance();

  // Offers the settings to the analytics service over its channel; the
  // facade starts forwarding only when the service accepts them.
  QCoro::Task<> initialize(AnalyticsConfig config);
  // Tries the last offered settings again while not initialised.
  QCoro::Task<> retryInitialize();

  QCoro::Task<> enterPage(QString pageName, QString pageInstanceId, QString routeName,
                          std::optional<QString> routePath, std::optional<QString> previousPage = {},
                          std::optional<QString> previousRoute = {});
  QCoro::Task<> leavePage(QString leaveType, std::optional<QString> nextPage, std::optional<QString> nextRoute,
                          QString pageName, QString pageInstanceId, QString routeName,
                          std::optional<QString> routePath);

  QCoro::Task<> startTabPage(QString tabPageName);
  QCoro::Task<> resumeCurrentTabPage();
  QCoro::Task<> endCurrentTabPage();

  QCoro::Task<> trackPageView(QString pageName, nlohmann::ordered_json properties = {});
  QCoro::Task<> trackClick(QString pageName, QString target, nlohmann::ordered_json properties = {});
  QCoro::Task<> trackMediaAction(QString action, QString mediaType, nlohmann::ordered_json extraProperties,
                                 QString resourceId, QString resourceTitle, MediaActionDetails details = {});
  QCoro::Task<> trackReadingAction(QString action, QString resourceId, QString resourceTitle, int pageIndex,
                                   nlohmann::ordered_json extraProperties, QString readingMode);
  QCoro::Task<> trackResourceClick(QString resourceId, QString resourceTitle, QString resourceType,
                                   QString sourcePage);

  QCoro::Task<> signOff();
  QCoro::Task<> pageEnd(QString pageName, QString pageInstanceId);

  bool isInitialized() const { return initialized_; }
  const std::optional<QString>& currentTabPage() const { return currentTabPage_; }
  bool hasPageStartTime(const QString& pageInstanceId) const { return pageStartTimes_.count(pageInstanceId) > 0; }

  // Where the facade finds the channels; defaults to the program's (AppHost).
  void setChannels(MethodChannelRegistry* channels) { channels_ = channels; }

  // A fresh, uninitialised facade (tests).
  static void resetForTesting();

 private:
  AnalyticsService() = default;
  QCoro::Task<> trackEvent(AnalyticsEvent event);
  QCoro::Task<> pageStart(const QString& pageName, const QString& pageInstanceId);
  MethodChannelRegistry* channels() const;

  std::unique_ptr<UmengAnalyticsProvider> provider_;
  std::optional<AnalyticsConfig> config_;
  std::optional<AnalyticsConfig> offeredConfig_;
  bool initialized_ = false;
  bool initializing_ = false;
  std::optional<QString> currentTabPage_;
  std::set<QString> startedPages_;
  std::map<QString, QDateTime> pageStartTimes_;
  MethodChannelRegistry* channels_ = nullptr;
};

}  // namespace lk
