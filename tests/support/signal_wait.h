#pragma once
// Waiting for a condition that a signal announces, at full event-loop speed.
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <functional>

namespace lk::test {

// Runs the event loop until `condition` holds, testing it each time `sender`
// emits `signal`. QTest::qWaitFor sleeps 10 ms between its polls, which slows
// work that needs many event-loop turns (a socket conversation) to a crawl.
template <typename Sender, typename Signal>
bool waitUntilSignalled(const Sender* sender, Signal signal, const std::function<bool()>& condition,
                        int timeoutMs) {
  if (condition()) return true;
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(sender, signal, &loop, [&] {
    if (condition()) loop.quit();
  });
  QObject::connect(sender, &QObject::destroyed, &loop, &QEventLoop::quit);
  timer.start(timeoutMs);
  loop.exec();
  return condition();
}

}  // namespace lk::test
