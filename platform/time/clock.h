#pragma once
// Time behind an interface that tests can drive: wall-clock time, a monotonic
// millisecond counter, timers and a coroutine sleep. App code reaches the
// clock through Clock::shared(); tests install a ManualClock there and move
// time with advance().
#include <QCoroTask>
#include <QDateTime>

#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace lk {

// A single-shot or repeating timer made by a Clock. Destroying it stops it;
// it may be destroyed or restarted from inside its own callback.
class Timer {
 public:
  virtual ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // (Re)starts the timer: the callback runs after intervalMs, and then every
  // intervalMs when repeating, until stop().
  virtual void start(int intervalMs, bool repeating) = 0;
  virtual void stop() = 0;
  virtual bool isActive() const = 0;
  void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }

 protected:
  Timer();
  // Runs the callback; returns false when the timer was destroyed by it.
  bool fire();

 private:
  std::function<void()> callback_;
  std::shared_ptr<int> alive_;
};

class Clock {
 public:
  virtual ~Clock();

  virtual QDateTime now() const = 0;   // wall-clock time, in UTC
  virtual qint64 elapsed() const = 0;  // monotonic milliseconds since the clock started
  virtual std::unique_ptr<Timer> createTimer() = 0;
  // Completes after ms milliseconds of this clock's time.
  QCoro::Task<> sleep(int ms);

  // The clock of the app. setShared(&manual) replaces it (tests); the caller
  // keeps ownership and must call setShared(nullptr) before destroying it,
  // which restores the system clock.
  static Clock& shared();
  static void setShared(Clock* clock);
};

class SystemClock final : public Clock {
 public:
  SystemClock();
  ~SystemClock() override;
  QDateTime now() const override;
  qint64 elapsed() const override;
  std::unique_ptr<Timer> createTimer() override;

 private:
  struct Private;
  std::unique_ptr<Private> d_;
};

// Time stands still until advance(). Timers fire in time order (ties in the
// order they were started), repeating ones as often as they fall due, and
// sleepers resume from inside advance().
class ManualClock final : public Clock {
 public:
  explicit ManualClock(QDateTime start = QDateTime(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC));
  ~ManualClock() override;

  QDateTime now() const override;
  qint64 elapsed() const override;
  std::unique_ptr<Timer> createTimer() override;

  void advance(qint64 ms);
  // Moves the wall-clock time only (a changed system time); timers keep their schedule.
  void setNow(const QDateTime& now);
  int activeTimerCount() const;

  struct Schedule;  // shared with the timers it made

 private:
  std::shared_ptr<Schedule> schedule_;
};

}  // namespace lk
