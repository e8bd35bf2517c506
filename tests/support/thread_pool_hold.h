#pragma once
// Keeps every thread of the global pool busy until released, so that work
// sent to the pool waits while a test watches the UI thread: what is still
// pending then was not done on the UI thread.
#include <QSemaphore>
#include <QThreadPool>

#include <memory>

namespace lk::test {

class ThreadPoolHold {
 public:
  ThreadPoolHold() : threads_(QThreadPool::globalInstance()->maxThreadCount()) {
    for (int i = 0; i < threads_; ++i)
      QThreadPool::globalInstance()->start([gates = gates_] {
        gates->taken.release();
        gates->open.acquire();
        gates->left.release();
      });
    held_ = gates_->taken.tryAcquire(threads_, 10000);
  }
  ~ThreadPoolHold() { release(); }
  ThreadPoolHold(const ThreadPoolHold&) = delete;
  ThreadPoolHold& operator=(const ThreadPoolHold&) = delete;

  // Whether every thread was taken (within 10 s of earlier work ending).
  bool held() const { return held_; }
  void release() {
    if (released_) return;
    released_ = true;
    gates_->open.release(threads_);
    gates_->left.acquire(threads_);
  }

 private:
  struct Gates {
    QSemaphore taken, open, left;
  };
  std::shared_ptr<Gates> gates_ = std::make_shared<Gates>();
  int threads_;
  bool held_ = false;
  bool released_ = false;
};

}  // namespace lk::test
