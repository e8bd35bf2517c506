#pragma once
// Helpers of the browse controllers' tests: the sample service with the app's
// services (AppServicesTest), routes whose answers wait until a test lets
// them go, and sign-in changes.
#include <QTest>

#include <deque>
#include <memory>

#include "core/services/auth_session_service.h"
#include "core/storage/token_storage_service.h"
#include "tests/features/bookshelf/app_services_fixture.h"
#include "tests/support/fake_service/fake_route_table.h"

namespace lk::test {

// Holds every request to one route; release() answers the oldest as the
// sample service would (or with `answer`).
class HeldBrowseRoute {
 public:
  HeldBrowseRoute(FakeService& service, const QString& method, const QString& path) : state_(std::make_shared<State>()) {
    static const FakeRouteTable defaults = FakeRouteTable::defaults();
    const FakeAsyncHandler* sample = defaults.find(method, path);
    state_->sample = sample ? *sample : FakeAsyncHandler{};
    auto state = state_;
    service.overrideRouteAsync(method, path, [state](const FakeRequest& request, FakeResponder respond) {
      if (!state->holding) {
        state->sample(request, std::move(respond));
        return;
      }
      state->pending.push_back({request, std::move(respond)});
    });
  }

  int pending() const { return static_cast<int>(state_->pending.size()); }
  bool waitPending(int count, int timeoutMs = 8000) const {
    return QTest::qWaitFor([&] { return pending() >= count; }, timeoutMs);
  }
  const FakeRequest& request(int index = 0) const { return state_->pending[static_cast<size_t>(index)].request; }
  void release() {
    auto held = std::move(state_->pending.front());
    state_->pending.pop_front();
    state_->sample(held.request, std::move(held.respond));
  }
  void release(FakeResponse answer) {
    auto held = std::move(state_->pending.front());
    state_->pending.pop_front();
    held.respond(std::move(answer));
  }
  // Later requests are answered at once.
  void stopHolding() { state_->holding = false; }

 private:
  struct Held {
    FakeRequest request;
    FakeResponder respond;
  };
  struct State {
    FakeAsyncHandler sample;
    std::deque<Held> pending;
    bool holding = true;
  };
  std::shared_ptr<State> state_;
};

// Signs in (a new token): the session revision moves on.
inline void signInForTest(const QString& token = QStringLiteral("tok-browse")) {
  await(TokenStorageService::saveToken(token));
}

inline bool waitUntil(const std::function<bool()>& test, int timeoutMs = 8000) {
  return QTest::qWaitFor(test, timeoutMs);
}

}  // namespace lk::test
