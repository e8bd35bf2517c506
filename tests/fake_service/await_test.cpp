// The tests' await: a task past its time fails the test, and await returns only once the task
// has ended, so the fixture's teardown never frees what the task still uses.
#include "tests/support/test_helpers.h"

#include <QTimer>

#include <QCoroTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

QCoro::Task<void> endsAfter(int ms, std::shared_ptr<bool> ended) {
  QTimer timer;
  timer.setSingleShot(true);
  timer.start(ms);
  co_await timer;
  *ended = true;
}

TEST(AwaitTest, ALateTaskFailsTheTestAndHasEndedWhenAwaitThrows) {
  auto ended = std::make_shared<bool>(false);
  EXPECT_NONFATAL_FAILURE(
      EXPECT_THROW(lk::test::await(endsAfter(300, ended), 50), lk::test::AwaitTimeout),
      "task did not finish within 50 ms");
  EXPECT_TRUE(*ended);
}

TEST(AwaitTest, ATaskInTimeReturnsWithoutFailure) {
  auto ended = std::make_shared<bool>(false);
  lk::test::await(endsAfter(10, ended), 5000);
  EXPECT_TRUE(*ended);
}

}  // namespace
