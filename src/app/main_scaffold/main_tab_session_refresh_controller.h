#pragma once
// Holds, per main tab, the sign-in change that tab has not seen yet, and
// hands it to the tab's notifier when the scaffold delivers it (the tab is
// shown again, or the user came back to it from a pushed page).
#include "app/main_scaffold/auth_session_change_notifier.h"
#include "app/routes/main_tab_navigation.h"

#include <map>
#include <memory>

namespace lk {

class MainTabSessionRefreshController {
 public:
  MainTabSessionRefreshController();
  ~MainTabSessionRefreshController();

  // The tab's notifier. Fails (std::logic_error "<tab> does not observe
  // session refreshes") for a tab without one; every tab has one.
  AuthSessionChangeNotifier* listenableFor(TabType tab) const;
  // Every tab's pending change becomes `change` (replacing an older one).
  void markSessionChanged(const AuthSessionChange& change);
  // Removes the tab's pending change; false when there was none. With
  // `deliver` the tab's notifier then gets it.
  bool consume(TabType tab, bool deliver);
  bool hasPending(TabType tab) const { return pending_.count(tab) > 0; }
  void dispose();

 private:
  std::map<TabType, std::unique_ptr<AuthSessionChangeNotifier>> notifiers_;
  std::map<TabType, AuthSessionChange> pending_;
};

}  // namespace lk
