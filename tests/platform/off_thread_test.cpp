// Work handed to the thread pool: it runs on another thread while the UI
// thread goes on, and what it throws reaches the awaiting coroutine.
#include "platform/thread/off_thread.h"
#include "tests/support/test_helpers.h"

#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>

namespace lk {
namespace {

TEST(RunOffThreadTest, RunsOnThePoolAndRethrowsWhatTheWorkThrows) {
  QThread* const ui = QThread::currentThread();
  const auto where = [] { return QThread::currentThread(); };
  auto task = runOffThread(where);
  EXPECT_NE(test::await(std::move(task)), ui);

  const auto failing = []() -> int { throw std::runtime_error("no result"); };
  try {
    test::await(runOffThread(failing));
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "no result");
  }
}

}  // namespace
}  // namespace lk
