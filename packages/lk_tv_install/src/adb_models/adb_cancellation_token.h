#pragma once
// Cancels everything that belongs to one user task (a scan, a connection, an
// installation). Copies share one state; cancelling is final and calls every
// listener once, in the order they were added.
#include <functional>
#include <memory>

namespace lk {

class AdbCancellationToken {
 public:
  AdbCancellationToken();

  bool isCancelled() const;
  void cancel();
  // Calls `action` at once when already cancelled (and returns a remover that
  // does nothing); otherwise returns a remover that takes exactly this action out again.
  std::function<void()> addListener(std::function<void()> action);

  bool operator==(const AdbCancellationToken& other) const { return state_ == other.state_; }

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace lk
