// The brand and environment records the rest of the app reads.
#include "core/config/environment_config.h"
#include "core/config/flavor_config.h"
#include "core/constants/app_strings.h"
#include "main_tavikora.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lk {
namespace {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
    qputenv(name, value);
  }
  ~ScopedEnv() {
    if (had_) qputenv(name_, old_);
    else qunsetenv(name_);
  }

 private:
  const char* name_;
  QByteArray old_;
  bool had_;
};

TEST(FlavorConfigTest, ReadingBeforeTheBrandEntryInstalledItIsAnError) {
  if (FlavorConfig::isInstalled()) GTEST_SKIP() << "another test of this process installed the record";
  EXPECT_THROW(FlavorConfig::instance(), std::logic_error);
  EXPECT_THROW(EnvironmentConfig::current(), std::logic_error);
}

TEST(FlavorConfigTest, TheBrandRecordCarriesTheBrandsValues) {
  const FlavorConfig config = tavikoraFlavorConfig();
  EXPECT_EQ(toString(config.brand), "Brand.tavikora");
  EXPECT_EQ(config.appName, "岫禾分级阅读");
  EXPECT_EQ(config.applicationId, "com.tavikora.new.read");
  EXPECT_EQ(config.apiCode, "tavik");
  EXPECT_EQ(config.channelCode, "new_tvq");
  EXPECT_EQ(config.appVersion, "2.5.15");
  EXPECT_EQ(config.logoAsset, "assets/images/logo.png");
  EXPECT_EQ(config.serviceAgreementUrl, config.userAgreementUrl);
  EXPECT_EQ(config.colors.primary, 0xFF13EC83u);
  EXPECT_EQ(config.colors.secondary, 0xFFFFBC44u);
  EXPECT_EQ(config.colors.accentLight, 0xFF5D99FFu);
  EXPECT_EQ(config.colors.accentDark, 0xFF2366CCu);
  EXPECT_TRUE(config.features.vocabulary && config.features.studyPlans && config.features.tvInstall);
  EXPECT_TRUE(config.analytics.enabled);
  EXPECT_EQ(config.analytics.androidChannel, "tavikora_android");
  EXPECT_EQ(config.analytics.iosChannel, "tavikora_ios");

  FlavorConfig::install(config);
  EXPECT_EQ(FlavorConfig::instance().apiCode, "tavik");
}

TEST(FlavorConfigTest, AnalyticsKeysComeFromTheEnvironmentAndAreEmptyWithoutIt) {
  {
    ScopedEnv android(kAnalyticsAndroidAppKeyVariable, "");
    ScopedEnv ios(kAnalyticsIosAppKeyVariable, "");
    const AnalyticsConfig config = tavikoraFlavorConfig().analytics;
    EXPECT_TRUE(config.androidAppKey.isEmpty());
    EXPECT_TRUE(config.iosAppKey.isEmpty());
  }
  ScopedEnv android(kAnalyticsAndroidAppKeyVariable, "0123456789abcdef01234567");
  ScopedEnv ios(kAnalyticsIosAppKeyVariable, " 89abcdef0123456789abcdef ");
  const AnalyticsConfig config = tavikoraFlavorConfig().analytics;
  EXPECT_EQ(config.androidAppKey, "0123456789abcdef01234567");
  EXPECT_EQ(config.iosAppKey, "89abcdef0123456789abcdef");
}

TEST(EnvironmentConfigTest, TheRunTimeSettingOverridesTheBuiltInAddress) {
  {
    ScopedEnv unset(kApiBaseUrlVariable, "   ");
    EXPECT_EQ(EnvironmentConfig::production().baseUrl, QStringLiteral(LK_API_BASE_URL));
  }
  ScopedEnv set(kApiBaseUrlVariable, "http://127.0.0.1:5000/l-k-prd");
  const EnvironmentConfig config = EnvironmentConfig::production();
  EXPECT_EQ(config.baseUrl, "http://127.0.0.1:5000/l-k-prd");
  EXPECT_EQ(toString(config.environment), "Environment.prd");

  EnvironmentConfig::install(config);
  EXPECT_EQ(EnvironmentConfig::current().baseUrl, "http://127.0.0.1:5000/l-k-prd");
}

TEST(EnvironmentConfigTest, AReleaseBuildTakesHttpOnlyForLoopback) {
  struct Case {
    const char* address;
    bool development;
    bool release;
  };
  const Case cases[] = {
      {"https://api.example.com/l-k-prd", true, true},
      {"http://127.0.0.1:5000/l-k-prd", true, true},
      {"http://127.8.0.1/l-k-prd", true, true},
      {"http://localhost:8080", true, true},
      {"http://[::1]:8080/x", true, true},
      {"http://api.example.com/l-k-prd", true, false},
      {"http://localhost.example.com/", true, false},
      {"http://10.0.0.2/", true, false},
      {"ftp://api.example.com/", false, false},
      {"not an address", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnvironmentConfig::acceptsBaseUrl(QString::fromUtf8(c.address), false), c.development) << c.address;
    EXPECT_EQ(EnvironmentConfig::acceptsBaseUrl(QString::fromUtf8(c.address), true), c.release) << c.address;
  }
  // A refused setting leaves the built-in address in force.
  ScopedEnv set(kApiBaseUrlVariable, "ftp://api.example.com/l-k-prd");
  EXPECT_EQ(EnvironmentConfig::production().baseUrl, QStringLiteral(LK_API_BASE_URL));
}

TEST(AppStringsTest, ResendLabelCountsSeconds) {
  EXPECT_EQ(AppStrings::resendCode(59), "重新发送(59s)");
  EXPECT_EQ(AppStrings::resendCode(0), "重新发送(0s)");
}

}  // namespace
}  // namespace lk
