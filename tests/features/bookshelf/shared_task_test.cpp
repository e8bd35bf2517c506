// One operation awaited by several callers.
#include <gtest/gtest.h>

#include <QCoroTimer>
#include <stdexcept>

#include "features/bookshelf/domain/support/shared_task.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

QCoro::Task<int> countedValue(int* runs, int value, bool fail) {
  ++*runs;
  QTimer timer;
  timer.start(5);
  co_await timer;
  if (fail) throw std::runtime_error("boom");
  co_return value;
}

QCoro::Task<int> awaitShared(std::shared_ptr<SharedTask<int>> shared) { co_return co_await *shared; }

TEST(SharedTaskTest, EveryWaiterGetsTheOneResult) {
  int runs = 0;
  auto shared = std::make_shared<SharedTask<int>>(countedValue(&runs, 7, false));
  EXPECT_FALSE(shared->isFinished());
  auto first = awaitShared(shared);
  auto second = awaitShared(shared);
  EXPECT_EQ(test::await(std::move(first)), 7);
  EXPECT_EQ(test::await(std::move(second)), 7);
  // Awaiting after it finished answers at once, without running it again.
  EXPECT_TRUE(shared->isFinished());
  EXPECT_EQ(test::await(awaitShared(shared)), 7);
  EXPECT_EQ(runs, 1);
}

TEST(SharedTaskTest, EveryWaiterGetsTheFailure) {
  int runs = 0;
  auto shared = std::make_shared<SharedTask<int>>(countedValue(&runs, 0, true));
  auto first = awaitShared(shared);
  auto second = awaitShared(shared);
  EXPECT_THROW(test::await(std::move(first)), std::runtime_error);
  EXPECT_THROW(test::await(std::move(second)), std::runtime_error);
  EXPECT_TRUE(shared->hasFailed());
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace lk
