#include "app/main_scaffold/main_tab_session_refresh_controller.h"

#include <stdexcept>

namespace lk {

namespace {
constexpr TabType kAllTabs[] = {TabType::myBookshelf, TabType::bookshelf,   TabType::studyPlan,
                                TabType::vocabulary,  TabType::studyCircle, TabType::profile};
}

MainTabSessionRefreshController::MainTabSessionRefreshController() {
  for (TabType tab : kAllTabs) notifiers_[tab] = std::make_unique<AuthSessionChangeNotifier>();
}

MainTabSessionRefreshController::~MainTabSessionRefreshController() = default;

AuthSessionChangeNotifier* MainTabSessionRefreshController::listenableFor(TabType tab) const {
  auto it = notifiers_.find(tab);
  if (it == notifiers_.end())
    throw std::logic_error((tabName(tab) + QStringLiteral(" does not observe session refreshes")).toStdString());
  return it->second.get();
}

void MainTabSessionRefreshController::markSessionChanged(const AuthSessionChange& change) {
  for (TabType tab : kAllTabs) pending_[tab] = change;
}

bool MainTabSessionRefreshController::consume(TabType tab, bool deliver) {
  auto it = pending_.find(tab);
  if (it == pending_.end()) return false;
  const AuthSessionChange change = it->second;
  pending_.erase(it);
  if (deliver) {
    auto notifier = notifiers_.find(tab);
    if (notifier != notifiers_.end()) notifier->second->setValue(change);
  }
  return true;
}

void MainTabSessionRefreshController::dispose() {
  notifiers_.clear();
  pending_.clear();
}

}  // namespace lk
