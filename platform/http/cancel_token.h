#pragma once
// Cancels requests and downloads from outside. A token is a cheap shared
// handle: copies refer to the same state, so a page can keep one copy and hand
// another to any number of requests. Cancelling is final; a request started
// with a token that is already cancelled fails at once with kind cancel.
#include <QString>

#include <functional>
#include <memory>

namespace lk {

class CancelToken {
 public:
  CancelToken();

  // Cancels every request that carries this token; later calls do nothing.
  void cancel(const QString& reason = {});
  bool isCancelled() const;
  QString reason() const;

  // Called once when the token is cancelled (at once when it already is).
  // The returned id removes the listener; the client removes its own when a
  // transfer ends.
  int addListener(std::function<void()> listener);
  void removeListener(int id);

  bool operator==(const CancelToken& other) const { return state_ == other.state_; }

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace lk
