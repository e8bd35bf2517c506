#pragma once
// The compile-time flavour record of the brand, installed once by the brand
// entry before anything else runs.
#include "core/config/analytics_config.h"
#include "core/config/brand_colors.h"
#include "core/config/brand_features.h"
#include "core/config/environment_config.h"

#include <QString>

namespace lk {

struct FlavorConfig {
  Brand brand = Brand::tavikora;
  QString appName;
  QString applicationId;
  QString apiCode;      // brand segment of the sign-in, menu, account-deletion and banner paths
  QString channelCode;
  BrandColors colors;
  BrandFeatures features;
  QString logoAsset;
  QString privacyPolicyUrl;
  QString userAgreementUrl;
  QString serviceAgreementUrl;
  QString appVersion;   // the `v` header, the configuration version key, analytics
  QString storeReviewUrl;
  AnalyticsConfig analytics;

  bool operator==(const FlavorConfig&) const = default;

  // The installed record. Reading it before the brand entry installed one is
  // a programming error: throws std::logic_error, never a default.
  static const FlavorConfig& instance();
  static bool isInstalled();
  // Only the brand entry installs the record (tests install the brand's own).
  static void install(FlavorConfig config);
};

}  // namespace lk
