#pragma once
// Events of the profile controller.
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace lk {

// The end of a refresh, for the pull-to-refresh indicator and for callers that
// wait for a reload (the function list after a redeemed code or a deletion).
class ProfileRefreshCompletion {
 public:
  bool isCompleted() const { return state_->done; }
  void complete() const {
    if (state_->done) return;
    state_->done = true;
    for (const auto& callback : std::exchange(state_->callbacks, {})) callback();
  }
  // Runs at completion (at once when already completed).
  void onCompleted(std::function<void()> callback) const {
    if (state_->done) {
      callback();
      return;
    }
    state_->callbacks.push_back(std::move(callback));
  }
  bool operator==(const ProfileRefreshCompletion& other) const { return state_ == other.state_; }

 private:
  struct State {
    bool done = false;
    std::vector<std::function<void()>> callbacks;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

struct ProfileInitializedEvent {
  bool operator==(const ProfileInitializedEvent&) const = default;
};
struct ProfileRefreshEvent {
  ProfileRefreshCompletion completer;
  bool operator==(const ProfileRefreshEvent&) const = default;
};
struct LogoutConfirmedEvent {
  bool operator==(const LogoutConfirmedEvent&) const = default;
};
struct LoadMenuListEvent {
  bool operator==(const LoadMenuListEvent&) const = default;
};

using ProfileEvent = std::variant<ProfileInitializedEvent, ProfileRefreshEvent, LogoutConfirmedEvent, LoadMenuListEvent>;

}  // namespace lk
