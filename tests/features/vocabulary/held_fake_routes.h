#pragma once
// Holds the fake service's answers on one route until the test lets them go,
// in any order: the route's own handler answers each request when released.
#include "tests/support/fake_service/fake_service.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lk::test {

class HeldRoute {
 public:
  HeldRoute(FakeService& fake, const QString& method, const QString& path) : pending_(std::make_shared<Pending>()) {
    const FakeAsyncHandler* found = fake.routes().find(method, path);
    EXPECT_TRUE(found) << path.toStdString();
    FakeAsyncHandler original = found ? *found : FakeAsyncHandler();
    std::shared_ptr<Pending> pending = pending_;
    fake.overrideRouteAsync(method, path, [pending, original](const FakeRequest& request, FakeResponder respond) {
      if (!pending->holding) {
        original(request, std::move(respond));
        return;
      }
      pending->held.push_back({request, std::move(respond), original});
    });
  }

  // Waits until `count` requests are held.
  bool waitForHeld(int count, int timeoutMs = 5000) {
    return QTest::qWaitFor([this, count] { return int(pending_->held.size()) >= count; }, timeoutMs);
  }
  int heldCount() const { return int(pending_->held.size()); }
  // Answers the held request `index` (in arrival order) as the route would
  // now, or with `response`.
  void release(int index) {
    Held& held = pending_->held.at(size_t(index));
    held.original(held.request, held.respond);
  }
  void answer(int index, const FakeResponse& response) { pending_->held.at(size_t(index)).respond(response); }
  // Later requests are answered at once.
  void stopHolding() { pending_->holding = false; }

 private:
  struct Held {
    FakeRequest request;
    FakeResponder respond;
    FakeAsyncHandler original;
  };
  struct Pending {
    bool holding = true;
    std::vector<Held> held;
  };
  std::shared_ptr<Pending> pending_;
};

}  // namespace lk::test
