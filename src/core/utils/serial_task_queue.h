#pragma once
// Runs asynchronous actions one at a time, in call order. An action starts
// when the one before it has finished, whether that succeeded or failed; each
// caller receives its own action's outcome.
//
//   QCoro::Task<int> Store::read() {
//     co_await queue_.acquire();
//     SerialTaskQueue::Turn turn(queue_);   // releases the queue when it goes out of scope
//     co_return co_await readUnqueued();
//   }
//
// A queued action must never wait for another action of the same queue: it
// would wait for itself.
#include <coroutine>
#include <deque>

namespace lk {

class SerialTaskQueue {
 public:
  class Acquire {
   public:
    explicit Acquire(SerialTaskQueue& queue) : queue_(queue) {}
    bool await_ready() const noexcept {
      if (queue_.busy_) return false;
      queue_.busy_ = true;
      return true;
    }
    void await_suspend(std::coroutine_handle<> waiter) { queue_.waiters_.push_back(waiter); }
    void await_resume() const noexcept {}

   private:
    SerialTaskQueue& queue_;
  };

  // Held for the length of one action; releasing hands the queue to the next waiter.
  class Turn {
   public:
    explicit Turn(SerialTaskQueue& queue) : queue_(queue) {}
    ~Turn() { queue_.release(); }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

   private:
    SerialTaskQueue& queue_;
  };

  SerialTaskQueue() = default;
  SerialTaskQueue(const SerialTaskQueue&) = delete;
  SerialTaskQueue& operator=(const SerialTaskQueue&) = delete;

  Acquire acquire() { return Acquire(*this); }
  bool isIdle() const { return !busy_; }

 private:
  void release();

  bool busy_ = false;
  std::deque<std::coroutine_handle<>> waiters_;
};

}  // namespace lk
