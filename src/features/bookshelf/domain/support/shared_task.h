#pragma once
// One asynchronous operation whose outcome several callers await: it starts
// at once, runs once, and every co_await (before or after it finished) gets a
// copy of its value or its exception. Waiters are resumed from the event loop,
// never from inside the finishing coroutine.
//
//   auto load = std::make_shared<SharedTask<Config>>(fetchConfig());
//   Config a = co_await *load;   // in one caller
//   Config b = co_await *load;   // in another: same fetch
#include <QCoroTask>
#include <QTimer>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace lk {

template <typename T>
class SharedTask {
 public:
  explicit SharedTask(QCoro::Task<T> task) : state_(std::make_shared<State>()) { run(std::move(task), state_); }
  SharedTask(const SharedTask&) = delete;
  SharedTask& operator=(const SharedTask&) = delete;

  bool isFinished() const { return state_->done; }
  bool hasFailed() const { return state_->done && state_->error; }

  auto operator co_await() const {
    struct Awaiter {
      std::shared_ptr<typename SharedTask::State> state;
      bool await_ready() const noexcept { return state->done; }
      void await_suspend(std::coroutine_handle<> waiter) { state->waiters.push_back(waiter); }
      T await_resume() const {
        if (state->error) std::rethrow_exception(state->error);
        return *state->value;
      }
    };
    return Awaiter{state_};
  }

 private:
  struct State {
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> waiters;
  };

  // Detached: the coroutine frees itself when it ends; the state outlives it
  // for as long as any SharedTask or waiter holds it.
  static QCoro::Task<void> run(QCoro::Task<T> task, std::shared_ptr<State> state) {
    try {
      state->value.emplace(co_await std::move(task));
    } catch (...) {
      state->error = std::current_exception();
    }
    state->done = true;
    for (const std::coroutine_handle<> waiter : std::exchange(state->waiters, {})) {
      QTimer::singleShot(0, [waiter] { waiter.resume(); });
    }
  }

  std::shared_ptr<State> state_;
};

}  // namespace lk
