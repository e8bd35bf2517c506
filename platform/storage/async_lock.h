// A lock for coroutines on one event loop: operations that await in the
// middle of a read-modify-write hold it so that they do not interleave.
//
//   auto guard = co_await lock_.acquire();
//
// Waiters get the lock in arrival order; each is resumed from the event loop,
// not from inside the releasing coroutine. The lock must outlive its waiters.
#pragma once

#include <QTimer>

#include <coroutine>
#include <deque>

namespace lk {

class AsyncLock {
 public:
  class Guard {
   public:
    explicit Guard(AsyncLock* lock) : lock_(lock) {}
    Guard(Guard&& other) noexcept : lock_(std::exchange(other.lock_, nullptr)) {}
    Guard& operator=(Guard&&) = delete;
    ~Guard() {
      if (lock_) lock_->release();
    }

   private:
    AsyncLock* lock_;
  };

  class Awaiter {
   public:
    explicit Awaiter(AsyncLock& lock) : lock_(lock) {}
    bool await_ready() {
      if (lock_.held_) return false;
      lock_.held_ = true;
      return true;
    }
    void await_suspend(std::coroutine_handle<> waiter) { lock_.waiters_.push_back(waiter); }
    Guard await_resume() { return Guard(&lock_); }

   private:
    AsyncLock& lock_;
  };

  Awaiter acquire() { return Awaiter(*this); }

 private:
  void release() {
    if (waiters_.empty()) {
      held_ = false;
      return;
    }
    // The lock passes straight to the next waiter; it stays held.
    const std::coroutine_handle<> next = waiters_.front();
    waiters_.pop_front();
    QTimer::singleShot(0, [next] { next.resume(); });
  }

  bool held_ = false;
  std::deque<std::coroutine_handle<>> waiters_;
};

}  // namespace lk
