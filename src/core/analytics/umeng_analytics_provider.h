#pragma once
// Forwards analytics to the outside usage-analytics service over its method
// channel. Nothing is forwarded until the service accepted the initialisation;
// errors of the channel are swallowed.
#include "core/config/analytics_config.h"
#include "platform/channel/method_channel.h"

#include <QString>
#include <nlohmann/json.hpp>

namespace lk {

inline constexpr char kAnalyticsChannelName[] = "umeng_common_sdk";

class UmengAnalyticsProvider {
 public:
  explicit UmengAnalyticsProvider(MethodChannelRegistry* channels);

  // Hands the settings to the service. True only when the service answered
  // with success; a channel that nobody answers (this build) leaves the
  // provider uninitialised.
  QCoro::Task<bool> initialize(const AnalyticsConfig& config);
  bool isInitialized() const { return initialized_; }

  QCoro::Task<> onEvent(const QString& eventName, const nlohmann::ordered_json& properties);
  QCoro::Task<> onPageStart(const QString& pageName);
  QCoro::Task<> onPageEnd(const QString& pageName);
  QCoro::Task<> onProfileSignOff();

 private:
  QCoro::Task<> forward(QString method, QVariant argument);

  MethodChannelRegistry* channels_;
  bool initialized_ = false;
};

}  // namespace lk
