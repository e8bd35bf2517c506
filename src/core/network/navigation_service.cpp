#include "core/network/navigation_service.h"

namespace lk {

QPointer<AppNavigator>& NavigationService::navigator() {
  static QPointer<AppNavigator> current;
  return current;
}

void NavigationService::setNavigator(AppNavigator* navigator) { NavigationService::navigator() = navigator; }

AppNavigator* NavigationService::currentContext() { return navigator().data(); }

}  // namespace lk
