#pragma once
// Settings of the usage-analytics service. The application keys are secrets:
// they are never written into the source but read from the environment at
// start-up (see analyticsConfigFromEnvironment), empty when not supplied.
#include <QString>

namespace lk {

struct AnalyticsConfig {
  bool enabled = true;
  QString androidAppKey;  // 24 lower-case hex digits when supplied; unused on the desktop
  QString iosAppKey;      // likewise
  QString androidChannel;
  QString iosChannel;

  bool operator==(const AnalyticsConfig&) const = default;
};

// Environment variables that supply the application keys.
inline constexpr char kAnalyticsAndroidAppKeyVariable[] = "TAVIKORA_ANALYTICS_ANDROID_APP_KEY";
inline constexpr char kAnalyticsIosAppKeyVariable[] = "TAVIKORA_ANALYTICS_IOS_APP_KEY";

// The brand's analytics settings with the keys read from the environment
// variables above (empty when unset).
AnalyticsConfig analyticsConfigFromEnvironment(QString androidChannel, QString iosChannel);

}  // namespace lk
