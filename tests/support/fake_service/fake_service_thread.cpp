#include "tests/support/fake_service/fake_service_thread.h"

namespace lk::test {

FakeServiceThread::FakeServiceThread(const std::function<void(FakeService&)>& setUp) {
  anchor_.moveToThread(&thread_);
  thread_.start();
  QMetaObject::invokeMethod(
      &anchor_,
      [this, &setUp] {
        service_ = new FakeService;
        setUp(*service_);
        if (service_->start()) baseUrl_ = service_->baseUrl();
      },
      Qt::BlockingQueuedConnection);
}

FakeServiceThread::~FakeServiceThread() {
  QMetaObject::invokeMethod(&anchor_, [this] { delete service_; }, Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
}

QString FakeServiceThread::url(const QString& path) const {
  return baseUrl_ + (path.startsWith(u'/') ? path : u'/' + path);
}

}  // namespace lk::test
