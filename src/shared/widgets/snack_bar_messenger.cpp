#include "shared/widgets/snack_bar_messenger.h"

#include <QDebug>
#include <QJSEngine>

namespace lk {

SnackBarMessenger& SnackBarMessenger::instance() {
  static SnackBarMessenger* messenger = [] {
    auto* created = new SnackBarMessenger;
    // Wrapped by every engine, deleted by none.
    QJSEngine::setObjectOwnership(created, QJSEngine::CppOwnership);
    return created;
  }();
  return *messenger;
}

void SnackBarMessenger::show(const QString& text, int durationMs, const QString& actionLabel,
                             std::function<void()> action) {
  text_ = text;
  durationMs_ = durationMs > 0 ? durationMs : kDefaultDurationMs;
  actionLabel_ = action ? actionLabel : QString();
  action_ = std::move(action);
  ++revision_;
  Q_EMIT shown();
}

void SnackBarMessenger::show(const QString& text, int durationMs, const QString& actionLabel,
                             const QJSValue& action) {
  std::function<void()> callback;
  if (action.isCallable()) {
    callback = [action]() mutable {
      const QJSValue result = action.call();
      if (result.isError()) qWarning().noquote() << "snack bar action failed:" << result.toString();
    };
  }
  show(text, durationMs, actionLabel, std::move(callback));
}

void SnackBarMessenger::triggerAction() {
  std::function<void()> action = std::move(action_);
  action_ = {};
  actionLabel_.clear();
  if (action) action();
}

}  // namespace lk
