#include "core/utils/serial_task_queue.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace lk {

void SerialTaskQueue::release() {
  if (waiters_.empty()) {
    busy_ = false;
    return;
  }
  // The queue stays busy and passes to the next waiter. It resumes from the
  // event loop, not from inside the finishing action, so that action's caller
  // sees its outcome first and no resumption nests inside another.
  const std::coroutine_handle<> next = waiters_.front();
  waiters_.pop_front();
  QMetaObject::invokeMethod(QCoreApplication::instance(), [next] { next.resume(); }, Qt::QueuedConnection);
}

}  // namespace lk
