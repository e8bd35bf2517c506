#pragma once
// A FakeService on a thread of its own. On the test's thread the service
// writes only while the client's thread lets it, which hides a client that
// lets what it has not read pile up: here it sends as fast as the loopback
// takes it. The routes are set up on that thread before it listens; the
// service is not touched from elsewhere afterwards.
#include "tests/support/fake_service/fake_service.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <functional>

namespace lk::test {

class FakeServiceThread {
 public:
  explicit FakeServiceThread(const std::function<void(FakeService&)>& setUp);
  ~FakeServiceThread();
  FakeServiceThread(const FakeServiceThread&) = delete;
  FakeServiceThread& operator=(const FakeServiceThread&) = delete;

  bool isListening() const { return !baseUrl_.isEmpty(); }
  // The absolute address of a path under the base path.
  QString url(const QString& path) const;

 private:
  QThread thread_;
  QObject anchor_;  // lives on thread_: what runs there is invoked on it
  FakeService* service_ = nullptr;
  QString baseUrl_;
};

}  // namespace lk::test
