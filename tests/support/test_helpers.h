#pragma once
// Helpers for every test: run a QCoro task to its end with a time-out, and a
// fixture that gives each test its own data folder.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QCoroTask>
#include <QEventLoop>
#include <QString>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace lk::test {

// Thrown by await() when the task does not finish in time (the test fails).
class AwaitTimeout : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

struct AwaitState {
  bool done = false;
  std::exception_ptr error;
  QEventLoop* loop = nullptr;
};

template <typename T>
QCoro::Task<void> awaitInto(QCoro::Task<T> task, std::shared_ptr<AwaitState> state,
                            std::shared_ptr<std::optional<T>> out) {
  try {
    out->emplace(co_await task);
  } catch (...) {
    state->error = std::current_exception();
  }
  state->done = true;
  if (state->loop) state->loop->quit();
}

inline QCoro::Task<void> awaitInto(QCoro::Task<void> task, std::shared_ptr<AwaitState> state) {
  try {
    co_await task;
  } catch (...) {
    state->error = std::current_exception();
  }
  state->done = true;
  if (state->loop) state->loop->quit();
}

// Runs the event loop until the task is done or `ms` have passed.
inline void runFor(const std::shared_ptr<AwaitState>& state, int ms) {
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  timer.start(ms);
  state->loop = &loop;
  loop.exec();
  state->loop = nullptr;
}

// The time a late task is given to end after its test has failed for it.
inline constexpr int kLateTaskGraceMs = 30000;

inline void runUntilDone(const std::shared_ptr<AwaitState>& state, int timeoutMs) {
  if (state->done) return;
  runFor(state, timeoutMs);
  if (state->done) return;
  ADD_FAILURE() << "task did not finish within " << timeoutMs << " ms";
  // The task is still under way and uses the fixture's objects: the test ends only once it
  // has, or the fixture's teardown would free what it still touches.
  runFor(state, kLateTaskGraceMs);
  throw AwaitTimeout("task did not finish in time");
}

}  // namespace detail

// Runs the event loop until `task` finishes; returns its value or rethrows its
// exception. (QCoro::waitFor would wait forever for a task that throws.)
template <typename T>
T await(QCoro::Task<T> task, int timeoutMs = 10000) {
  auto state = std::make_shared<detail::AwaitState>();
  auto out = std::make_shared<std::optional<T>>();
  auto runner = detail::awaitInto(std::move(task), state, out);
  detail::runUntilDone(state, timeoutMs);
  if (state->error) std::rethrow_exception(state->error);
  return std::move(**out);
}

inline void await(QCoro::Task<void> task, int timeoutMs = 10000) {
  auto state = std::make_shared<detail::AwaitState>();
  auto runner = detail::awaitInto(std::move(task), state);
  detail::runUntilDone(state, timeoutMs);
  if (state->error) std::rethrow_exception(state->error);
}

// Changes the environment once no pool work runs: the media engine's
// background load opens libraries that read it without Qt's lock (test_main.cpp
// waits the same way before each test starts).
inline void putEnvironment(const char* name, const QByteArray& value) {
  QThreadPool::globalInstance()->waitForDone();
  qputenv(name, value);
}
inline void removeFromEnvironment(const char* name) {
  QThreadPool::globalInstance()->waitForDone();
  qunsetenv(name);
}

// Points TAVIKORA_DATA_DIR at a fresh empty folder for each test and puts the
// previous value back afterwards.
class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hadPrevious_ = qEnvironmentVariableIsSet("TAVIKORA_DATA_DIR");
    previous_ = qgetenv("TAVIKORA_DATA_DIR");
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    qputenv("TAVIKORA_DATA_DIR", dir_->path().toUtf8());
  }
  void TearDown() override {
    if (hadPrevious_)
      putEnvironment("TAVIKORA_DATA_DIR", previous_);
    else
      removeFromEnvironment("TAVIKORA_DATA_DIR");
    dir_.reset();
  }
  QString dataDir() const { return dir_->path(); }

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QByteArray previous_;
  bool hadPrevious_ = false;
};

}  // namespace lk::test
