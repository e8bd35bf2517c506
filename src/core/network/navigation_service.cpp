#include "core/network/navigation_service.h"

#include "platform/router/router.h"

namespace lk {

namespace {

QPointer<Router>& current() {
  static QPointer<Router> router;
  return router;
}

}  // namespace

void NavigationService::setRouter(Router* router) { current() = router; }

Router* NavigationService::currentContext() { return current().data(); }

}  // namespace lk
