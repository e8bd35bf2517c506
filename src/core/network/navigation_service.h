#pragma once
// Gives code outside the views (the auth interceptor) the app's root router.
// The app shell installs its router here when it creates it; the pointer
// clears itself when that router is destroyed.
#include <QPointer>

namespace lk {

class Router;

class NavigationService {
 public:
  static void setRouter(Router* router);
  // The root router, or null when none is mounted.
  static Router* currentContext();
};

}  // namespace lk
