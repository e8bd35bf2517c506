// A one-shot outcome that coroutines can wait for: someone completes it with
// a value (or fails it) once, and every waiter, before or after, gets that
// outcome. Waiters are resumed from the event loop, never from inside
// complete(). Copies share one outcome, so a copy can go into a callback.
//
//   AsyncCompleter<QString> reply;
//   connect(x, &X::answered, [reply](QString s) mutable { reply.complete(s); });
//   QString s = co_await reply.future();                        // or rethrows fail()
//   bool inTime = co_await reply.waitFor(10000, Clock::shared()); // no rethrow
#pragma once

#include "platform/time/clock.h"

#include <QCoroTask>
#include <QTimer>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace lk {

template <typename T = void>
class AsyncCompleter {
  using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;

 public:
  AsyncCompleter() : state_(std::make_shared<State>()) {}

  bool isCompleted() const { return state_->done; }
  bool hasFailed() const { return state_->done && state_->error; }

  template <typename U = T>
    requires(!std::is_void_v<U>)
  void complete(U value) {
    if (state_->done) return;
    state_->value.emplace(std::move(value));
    finish();
  }
  template <typename U = T>
    requires std::is_void_v<U>
  void complete() {
    if (state_->done) return;
    state_->value.emplace(true);
    finish();
  }
  void fail(std::exception_ptr error) {
    if (state_->done) return;
    state_->error = std::move(error);
    finish();
  }

  // The outcome: the value, or the failure rethrown.
  QCoro::Task<T> future() const {
    const std::shared_ptr<State> s = state_;
    Wait wait{s, nullptr};  // named: g++ 12 may destroy a braced temporary of co_await twice
    co_await wait;
    if (s->error) std::rethrow_exception(s->error);
    if constexpr (!std::is_void_v<T>) {
      // A copy: QCoro moves from what co_return names, and every waiter gets the value.
      T value = *s->value;
      co_return value;
    }
  }

  // True when the outcome (either kind) arrived within `ms` of `clock`'s time.
  QCoro::Task<bool> waitFor(int ms, Clock& clock) const {
    const std::shared_ptr<State> s = state_;
    if (s->done) co_return true;
    std::unique_ptr<Timer> timer = clock.createTimer();
    auto waiter = std::make_shared<Waiter>();
    timer->setCallback([waiter] { waiter->resumeOnce(); });
    timer->start(ms, false);
    Wait wait{s, waiter};
    co_await wait;
    co_return s->done;
  }

 private:
  struct Waiter {
    std::coroutine_handle<> handle;
    bool resumed = false;
    void resumeOnce() {
      if (resumed || !handle) return;
      resumed = true;
      const std::coroutine_handle<> h = handle;
      QTimer::singleShot(0, [h] { h.resume(); });
    }
  };
  struct State {
    bool done = false;
    std::optional<Stored> value;
    std::exception_ptr error;
    std::vector<std::shared_ptr<Waiter>> waiters;
  };
  struct Wait {
    std::shared_ptr<State> state;
    std::shared_ptr<Waiter> waiter;
    bool await_ready() const { return state->done; }
    void await_suspend(std::coroutine_handle<> handle) {
      if (!waiter) waiter = std::make_shared<Waiter>();
      waiter->handle = handle;
      state->waiters.push_back(waiter);
    }
    void await_resume() const {}
  };

  void finish() {
    state_->done = true;
    for (const auto& waiter : std::exchange(state_->waiters, {})) waiter->resumeOnce();
  }

  std::shared_ptr<State> state_;
};

}  // namespace lk
