#include "features/auth/presentation/pages/login_page_route.h"

#include "app/routes/app_router.h"
#include "core/analytics/analytics_service.h"
#include "core/config/flavor_config.h"
#include "core/network/navigation_service.h"
#include "core/services/privacy_consent_service.h"
#include "features/auth/presentation/bloc/login_bloc.h"
#include "platform/router/router.h"
#include "platform/time/clock.h"

#include <QDebug>

#include <stdexcept>

namespace lk {

LoginPageRoute::LoginPageRoute(QObject* page, Router* router, LoginBloc* bloc)
    : QObject(page), page_(page), router_(router) {
  connect(bloc, &LoginBloc::loginSucceeded, this, &LoginPageRoute::onLoginSucceeded);
}

LoginPageRoute::~LoginPageRoute() = default;

void LoginPageRoute::back() { close(false); }

void LoginPageRoute::onLoginSucceeded() {
  // Signing in counts as agreeing to the privacy terms; analytics may start then.
  PrivacyConsentService::setAgreed();
  if (FlavorConfig::isInstalled()) AnalyticsService::instance().initialize(FlavorConfig::instance().analytics);
  closeTimer_ = Clock::shared().createTimer();
  closeTimer_->setCallback([this] { close(true); });
  closeTimer_->start(kCloseDelayMs, false);
}

void LoginPageRoute::close(bool result) {
  // popPage closes the page only while it is the top one, so a page the user
  // already closed is not closed again.
  if (router_ && page_) router_->popPage(page_, result);
}

namespace {

PageSpec loginPage() {
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/features/auth/presentation/pages/LoginPage.qml"));
  if (FlavorConfig::isInstalled()) {
    const FlavorConfig& flavor = FlavorConfig::instance();
    spec.properties.insert(QStringLiteral("logoSource"), QStringLiteral("qrc:/Tavikora/") + flavor.logoAsset);
    spec.properties.insert(QStringLiteral("privacyPolicyUrl"), flavor.privacyPolicyUrl);
    spec.properties.insert(QStringLiteral("userAgreementUrl"), flavor.userAgreementUrl);
  }
  spec.onCreated = [](QObject* page) {
    LoginBloc* bloc = nullptr;
    try {
      bloc = new LoginBloc(page);
    } catch (const std::logic_error&) {
      // No API client (a view test without the start-up): the page shows without its form.
      qDebug("sign-in page: no API client, the form stays empty");
      return;
    }
    auto* route = new LoginPageRoute(page, NavigationService::currentContext(), bloc);
    page->setProperty("route", QVariant::fromValue(route));
    page->setProperty("bloc", QVariant::fromValue(bloc));
  };
  return spec;
}

}  // namespace

LK_REGISTER_ROUTE_PAGE(login, "login", [](const RouterState&) -> std::optional<PageSpec> { return loginPage(); })

}  // namespace lk
