#include "app/main_scaffold/main_tab_session_refresh_listener.h"

namespace lk {

void MainTabSessionRefreshListener::setNotifier(AuthSessionChangeNotifier* notifier) {
  if (notifier == notifier_) return;
  if (notifier_) disconnect(notifier_, nullptr, this, nullptr);
  notifier_ = notifier;
  handledRevision_.reset();
  if (notifier_) {
    if (notifier_->value()) handledRevision_ = notifier_->value()->revision;
    connect(notifier_, &AuthSessionChangeNotifier::changed, this, &MainTabSessionRefreshListener::onChanged);
  }
  emit notifierChanged();
}

void MainTabSessionRefreshListener::onChanged() {
  if (!notifier_ || !notifier_->value()) return;
  const AuthSessionChange change = *notifier_->value();
  if (handledRevision_ == change.revision) return;
  handledRevision_ = change.revision;
  emit refresh(change.revision, static_cast<int>(change.type));
}

}  // namespace lk
