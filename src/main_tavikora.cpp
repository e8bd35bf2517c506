// The brand entry: installs the brand's records and runs the common start-up.
#include "main_tavikora.h"

#include "core/config/environment_config.h"
#include "core/services/startup_stop.h"
#include "main_common.h"

#include <QCoroTask>
#include <QDebug>
#include <QtGlobal>

#include <exception>

namespace lk {

FlavorConfig tavikoraFlavorConfig() {
  FlavorConfig config;
  config.brand = Brand::tavikora;
  config.appName = QStringLiteral("岫禾分级阅读");
  config.applicationId = QStringLiteral("com.tavikora.new.read");
  config.apiCode = QStringLiteral("tavik");
  config.channelCode = QStringLiteral("new_tvq");
  config.colors = BrandColors{
      .primary = 0xFF13EC83,
      .primaryLight = 0xFF4AEF9A,
      .primaryDark = 0xFF00D166,
      .secondary = 0xFFFFBC44,
      .secondaryLight = 0xFFFFC966,
      .secondaryDark = 0xFFE6A635,
      .accent = 0xFF3480FF,
      .accentLight = 0xFF5D99FF,
      .accentDark = 0xFF2366CC,
  };
  config.features = BrandFeatures{.vocabulary = true, .studyPlans = true, .tvInstall = true};
  config.logoAsset = QStringLiteral("assets/images/logo.png");
  // Settings like the API base address; by default pages of the API's own origin.
  config.privacyPolicyUrl = EnvironmentConfig::documentUrl(kPrivacyPolicyUrlVariable, QStringLiteral("privacy.html"));
  config.userAgreementUrl = EnvironmentConfig::documentUrl(kUserAgreementUrlVariable, QStringLiteral("agreement.html"));
  config.serviceAgreementUrl = config.userAgreementUrl;
  config.appVersion = QStringLiteral(LK_APP_VERSION);
  config.storeReviewUrl = QStringLiteral("https://www.example.invalid/tavikora/review");
  config.analytics = analyticsConfigFromEnvironment(QStringLiteral("tavikora_android"), QStringLiteral("tavikora_ios"));
  return config;
}

namespace {

// Runs the start-up to the root view and tells the program how it ended.
QCoro::Task<> runTavikoraStartup(AppHandoff handoff) {
  int result = 1;
  try {
    const bool shown = co_await mainCommon(handoff);
    result = shown ? 0 : 1;
  } catch (const std::exception& error) {
    // A failed step ends the start: the root view is not shown.
    qCritical().noquote() << "start-up failed:" << error.what();
  } catch (...) {
    qCritical("start-up failed");
  }
  if (handoff.startupFinished != nullptr) handoff.startupFinished(handoff.startupContext, result);
}

}  // namespace

void mainTavikora(const AppHandoff& handoff) {
  FlavorConfig::install(tavikoraFlavorConfig());
  runTavikoraStartup(handoff);
}

}  // namespace lk

extern "C" Q_DECL_EXPORT int lk_app_main(const lk::AppHandoff* handoff) {
  if (handoff == nullptr || handoff->abiVersion != lk::kAppHandoffAbiVersion || handoff->startupFinished == nullptr)
    return 1;
  // Command-line arguments are ignored. No exception crosses into the program.
  try {
    lk::mainTavikora(*handoff);
    return 0;
  } catch (const std::exception& error) {
    qCritical().noquote() << "start-up failed:" << error.what();
  } catch (...) {
    qCritical("start-up failed");
  }
  return 1;
}

extern "C" Q_DECL_EXPORT void lk_app_stop_startup() { lk::StartupStop::request(); }
