#include "shared/widgets/parental_verification_dialog.h"

#include "core/network/navigation_service.h"
#include "shared/blocs/parental_verification/parental_verification_bloc.h"
#include "shared/widgets/modal_route_item.h"

#include <QPointer>

#include <set>

namespace lk {

namespace {

// The routers on which a check is open.
std::set<const Router*>& activeNavigators() {
  static std::set<const Router*> navigators;
  return navigators;
}

// Removes the router from the open checks however the dialog ends.
class ActiveCheck {
 public:
  explicit ActiveCheck(const Router* router) : router_(router) { activeNavigators().insert(router); }
  ~ActiveCheck() { activeNavigators().erase(router_); }
  ActiveCheck(const ActiveCheck&) = delete;
  ActiveCheck& operator=(const ActiveCheck&) = delete;

 private:
  const Router* router_;
};

}  // namespace

bool ParentalVerificationDialog::isOpenOn(const Router* router) { return activeNavigators().count(router) > 0; }

PageSpec ParentalVerificationDialog::page() {
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/shared/widgets/ParentalVerificationDialog.qml"));
  spec.transition = RouteTransition::Dialog;
  spec.onCreated = [](QObject* page) {
    ParentalVerificationBloc* bloc = ParentalVerificationBloc::create(page).release();
    // Solving closes the dialog with true, only while it is the top route.
    if (auto* route = qobject_cast<ModalRouteItem*>(page))
      QObject::connect(bloc, &ParentalVerificationBloc::verified, route, [route] { route->close(true); });
    page->setProperty("bloc", QVariant::fromValue(bloc));
  };
  return spec;
}

QCoro::Task<bool> ParentalVerificationDialog::showIfNeeded(QObject* context, bool needAuditPopUp) {
  if (context == nullptr) co_return false;
  Router* router = NavigationService::currentContext();
  if (router == nullptr || isOpenOn(router)) co_return false;
  if (!needAuditPopUp) co_return true;
  ActiveCheck active(router);
  const QVariant result =
      co_await router->pushModal(page(), RouteKind::Dialog, QStringLiteral("ParentalVerificationDialog"));
  co_return result.typeId() == QMetaType::Bool && result.toBool();
}

}  // namespace lk
