// The brand entry: installs the brand's records and runs the common start-up.
#include "main_tavikora.h"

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
  config.privacyPolicyUrl = QStringLiteral("https://www.example.invalid/tavikora/privacy.html");
  config.userAgreementUrl = QStringLiteral("https://www.example.invalid/tavikora/agreement.html");
  config.serviceAgreementUrl = config.userAgreementUrl;
  config.appVersion = QStringLiteral(LK_APP_VERSION);
  config.storeReviewUrl = QStringLiteral("https://www.example.invalid/tavikora/review");
  config.analytics = analyticsConfigFromEnvironment(QStringLiteral("tavikora_android"), QStringLiteral("tavikora_ios"));
  return config;
}

int mainTavikora(const AppHandoff& handoff) {
  FlavorConfig::install(tavikoraFlavorConfig());
  // The program shows its window once the entry returns with the root view in
  // place, so the start-up runs to step 15 here; its background work goes on
  // in the program's event loop afterwards.
  return QCoro::waitFor(mainCommon(handoff)) ? 0 : 1;
}

}  // namespace lk

extern "C" Q_DECL_EXPORT int lk_app_main(const lk::AppHandoff* handoff) {
  if (handoff == nullptr || handoff->abiVersion != lk::kAppHandoffAbiVersion) return 1;
  // Command-line arguments are ignored. A failed start-up step ends the start:
  // the root view is not shown, and no exception crosses into the program.
  try {
    return lk::mainTavikora(*handoff);
  } catch (const std::exception& error) {
    qCritical().noquote() << "start-up failed:" << error.what();
  } catch (...) {
    qCritical("start-up failed");
  }
  return 1;
}
