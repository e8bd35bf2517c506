#include "core/config/analytics_config.h"

#include <QtGlobal>

namespace lk {

AnalyticsConfig analyticsConfigFromEnvironment(QString androidChannel, QString iosChannel) {
  AnalyticsConfig config;
  config.enabled = true;
  config.androidAppKey = qEnvironmentVariable(kAnalyticsAndroidAppKeyVariable).trimmed();
  config.iosAppKey = qEnvironmentVariable(kAnalyticsIosAppKeyVariable).trimmed();
  config.androidChannel = std::move(androidChannel);
  config.iosChannel = std::move(iosChannel);
  return config;
}

}  // namespace lk
