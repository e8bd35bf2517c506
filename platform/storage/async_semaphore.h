// A counting semaphore for coroutines on one event loop: at most `permits`
// holders at a time, the others wait in arrival order (first in, first out).
//
//   auto permit = co_await semaphore.acquire();   // released when `permit` dies
//
// A freed permit passes straight to the first waiter, which is resumed from
// the event loop, never from inside the releasing coroutine. The semaphore
// must outlive its waiters.
#pragma once

#include <QTimer>

#include <coroutine>
#include <deque>
#include <utility>

namespace lk {

class AsyncSemaphore {
 public:
  explicit AsyncSemaphore(int permits) : maxPermits_(permits) {}
  AsyncSemaphore(const AsyncSemaphore&) = delete;
  AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

  class Permit {
   public:
    explicit Permit(AsyncSemaphore* owner) : owner_(owner) {}
    Permit(Permit&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)) {}
    Permit& operator=(Permit&&) = delete;
    ~Permit() {
      if (owner_) owner_->release();
    }

   private:
    AsyncSemaphore* owner_;
  };

  class Awaiter {
   public:
    explicit Awaiter(AsyncSemaphore& owner) : owner_(owner) {}
    bool await_ready() {
      if (owner_.activeCount_ >= owner_.maxPermits_) return false;
      ++owner_.activeCount_;
      return true;
    }
    void await_suspend(std::coroutine_handle<> waiter) { owner_.waiters_.push_back(waiter); }
    Permit await_resume() { return Permit(&owner_); }

   private:
    AsyncSemaphore& owner_;
  };

  Awaiter acquire() { return Awaiter(*this); }
  int activeCount() const { return activeCount_; }
  int waiting() const { return static_cast<int>(waiters_.size()); }

 private:
  void release() {
    if (waiters_.empty()) {
      --activeCount_;
      return;
    }
    const std::coroutine_handle<> next = waiters_.front();
    waiters_.pop_front();
    QTimer::singleShot(0, [next] { next.resume(); });
  }

  int maxPermits_;
  int activeCount_ = 0;
  std::deque<std::coroutine_handle<>> waiters_;
};

}  // namespace lk
