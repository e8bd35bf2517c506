#include "platform/storage/async_lock.h"

#include <QCoroTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

namespace lk {
namespace {

using namespace std::chrono_literals;

// Each worker does an awaited read-modify-write of `shared`; without the lock
// they would all read 0 and the total would be lost.
QCoro::Task<void> worker(AsyncLock& lock, int& shared, QStringList& order, QString name) {
  auto guard = co_await lock.acquire();
  order.append(name + "+");
  const int seen = shared;
  QTimer timer;
  timer.start(1ms);
  co_await timer;
  shared = seen + 1;
  order.append(name + "-");
}

QCoro::Task<void> all(AsyncLock& lock, int& shared, QStringList& order) {
  auto a = worker(lock, shared, order, "a");
  auto b = worker(lock, shared, order, "b");
  auto c = worker(lock, shared, order, "c");
  co_await std::move(a);
  co_await std::move(b);
  co_await std::move(c);
}

TEST(AsyncLockTest, HoldersRunOneAtATimeInArrivalOrder) {
  AsyncLock lock;
  int shared = 0;
  QStringList order;
  QCoro::waitFor(all(lock, shared, order));
  EXPECT_EQ(shared, 3);
  EXPECT_EQ(order, (QStringList{"a+", "a-", "b+", "b-", "c+", "c-"}));

  // Released: a later holder gets the lock at once.
  QCoro::waitFor(worker(lock, shared, order, "d"));
  EXPECT_EQ(shared, 4);
}

}  // namespace
}  // namespace lk
