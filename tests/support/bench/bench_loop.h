#pragma once
// The event-loop helpers of the benchmark programs.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace lk::bench {

// Runs the event loop in steps of `stepMs` until `done` holds or `ms` pass; false on time-out.
inline bool waitUntil(const std::function<bool()>& done, int ms, int stepMs = 1) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms) return false;
    QEventLoop loop;
    QTimer::singleShot(stepMs, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

// The middle value (the upper one of an even count); -1 for none.
inline qint64 median(std::vector<qint64> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace lk::bench
