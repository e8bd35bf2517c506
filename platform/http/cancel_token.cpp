#include "platform/http/cancel_token.h"

#include <map>

namespace lk {

struct CancelToken::State {
  bool cancelled = false;
  QString reason;
  int nextId = 1;
  std::map<int, std::function<void()>> listeners;
};

CancelToken::CancelToken() : state_(std::make_shared<State>()) {}

void CancelToken::cancel(const QString& reason) {
  if (state_->cancelled) return;
  state_->cancelled = true;
  state_->reason = reason;
  // A listener may add or remove listeners while it runs: work on a copy and
  // keep the state alive even if the last handle goes away meanwhile.
  auto keep = state_;
  auto listeners = std::move(keep->listeners);
  keep->listeners.clear();
  for (auto& [id, listener] : listeners)
    if (listener) listener();
}

bool CancelToken::isCancelled() const { return state_->cancelled; }

QString CancelToken::reason() const { return state_->reason; }

int CancelToken::addListener(std::function<void()> listener) {
  if (state_->cancelled) {
    if (listener) listener();
    return 0;
  }
  const int id = state_->nextId++;
  state_->listeners.emplace(id, std::move(listener));
  return id;
}

void CancelToken::removeListener(int id) { state_->listeners.erase(id); }

}  // namespace lk
