#include "packages/lk_tv_install/src/adb_models/adb_cancellation_token.h"

#include <QtGlobal>

#include <map>

namespace lk {

struct AdbCancellationToken::State {
  bool cancelled = false;
  quint64 nextId = 0;
  std::map<quint64, std::function<void()>> listeners;  // ids grow, so the order is insertion order
};

AdbCancellationToken::AdbCancellationToken() : state_(std::make_shared<State>()) {}

bool AdbCancellationToken::isCancelled() const { return state_->cancelled; }

void AdbCancellationToken::cancel() {
  if (state_->cancelled) return;
  state_->cancelled = true;
  const auto listeners = std::exchange(state_->listeners, {});
  for (const auto& [id, action] : listeners) action();
}

std::function<void()> AdbCancellationToken::addListener(std::function<void()> action) {
  if (state_->cancelled) {
    action();
    return [] {};
  }
  const quint64 id = state_->nextId++;
  state_->listeners.emplace(id, std::move(action));
  std::weak_ptr<State> weak = state_;
  return [weak, id] {
    if (auto state = weak.lock()) state->listeners.erase(id);
  };
}

}  // namespace lk
