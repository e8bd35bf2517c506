#include "platform/time/clock.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <coroutine>

namespace lk {

// ---- Timer ----

Timer::Timer() : alive_(std::make_shared<int>(0)) {}
Timer::~Timer() = default;

bool Timer::fire() {
  std::weak_ptr<int> alive = alive_;
  // A copy: the callback may replace itself or destroy this timer.
  auto callback = callback_;
  if (callback) callback();
  return !alive.expired();
}

// ---- Clock ----

Clock::~Clock() = default;

namespace {

Clock* sharedOverride = nullptr;

struct SleepAwaiter {
  Clock* clock;
  int ms;
  std::unique_ptr<Timer> timer;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> waiting) {
    timer = clock->createTimer();
    timer->setCallback([waiting] { waiting.resume(); });
    timer->start(ms, false);
  }
  void await_resume() const noexcept {}
};

}  // namespace

QCoro::Task<> Clock::sleep(int ms) { co_await SleepAwaiter{this, std::max(ms, 0), nullptr}; }

Clock& Clock::shared() {
  if (sharedOverride) return *sharedOverride;
  static SystemClock system;
  return system;
}

void Clock::setShared(Clock* clock) { sharedOverride = clock; }

// ---- SystemClock ----

namespace {

class SystemTimer final : public Timer {
 public:
  SystemTimer() : timer_(new QTimer) {
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, [this] {
      firing_ = true;
      if (!fire()) return;  // destroyed by its callback: touch nothing
      firing_ = false;
    });
  }
  ~SystemTimer() override {
    timer_->stop();
    timer_->disconnect();
    // Deleting a QTimer inside its own timeout signal is unsafe; defer it then.
    if (firing_)
      timer_->deleteLater();
    else
      delete timer_;
  }
  void start(int intervalMs, bool repeating) override {
    timer_->setSingleShot(!repeating);
    timer_->start(std::max(intervalMs, 0));
  }
  void stop() override { timer_->stop(); }
  bool isActive() const override { return timer_->isActive(); }

 private:
  QTimer* timer_;
  bool firing_ = false;
};

}  // namespace

struct SystemClock::Private {
  QElapsedTimer monotonic;
};

SystemClock::SystemClock() : d_(std::make_unique<Private>()) { d_->monotonic.start(); }
SystemClock::~SystemClock() = default;
QDateTime SystemClock::now() const { return QDateTime::currentDateTimeUtc(); }
qint64 SystemClock::elapsed() const { return d_->monotonic.elapsed(); }
std::unique_ptr<Timer> SystemClock::createTimer() { return std::make_unique<SystemTimer>(); }

// ---- ManualClock ----

struct ManualClock::Schedule {
  struct Entry {
    Timer* timer = nullptr;
    std::function<bool()> fire;  // false when the timer died in its callback
    qint64 due = 0;
    qint64 interval = 0;
    bool repeating = false;
    quint64 order = 0;  // start order, breaks ties between equal due times
  };
  QDateTime start;
  qint64 wallOffset = 0;  // setNow() moves the wall clock against the monotonic one
  qint64 elapsed = 0;
  quint64 nextOrder = 0;
  std::map<Timer*, Entry> active;
};

namespace {

class ManualTimer final : public Timer {
 public:
  explicit ManualTimer(std::weak_ptr<ManualClock::Schedule> schedule) : schedule_(std::move(schedule)) {}
  ~ManualTimer() override { stop(); }

  void start(int intervalMs, bool repeating) override {
    auto schedule = schedule_.lock();
    if (!schedule) return;
    ManualClock::Schedule::Entry entry;
    entry.timer = this;
    entry.fire = [this] { return fire(); };
    entry.interval = std::max(intervalMs, 0);
    entry.due = schedule->elapsed + entry.interval;
    entry.repeating = repeating;
    entry.order = schedule->nextOrder++;
    schedule->active[this] = std::move(entry);
  }
  void stop() override {
    if (auto schedule = schedule_.lock()) schedule->active.erase(this);
  }
  bool isActive() const override {
    auto schedule = schedule_.lock();
    return schedule && schedule->active.count(const_cast<ManualTimer*>(this)) > 0;
  }

 private:
  std::weak_ptr<ManualClock::Schedule> schedule_;
};

}  // namespace

ManualClock::ManualClock(QDateTime start) : schedule_(std::make_shared<Schedule>()) {
  schedule_->start = start.toUTC();
}

ManualClock::~ManualClock() = default;

QDateTime ManualClock::now() const { return schedule_->start.addMSecs(schedule_->elapsed + schedule_->wallOffset); }

qint64 ManualClock::elapsed() const { return schedule_->elapsed; }

std::unique_ptr<Timer> ManualClock::createTimer() { return std::make_unique<ManualTimer>(schedule_); }

void ManualClock::advance(qint64 ms) {
  // Keep the schedule alive even if a callback destroys this clock's owner.
  std::shared_ptr<Schedule> schedule = schedule_;
  const qint64 target = schedule->elapsed + std::max<qint64>(ms, 0);
  while (true) {
    auto next = schedule->active.end();
    for (auto it = schedule->active.begin(); it != schedule->active.end(); ++it) {
      const auto& e = it->second;
      if (e.due > target) continue;
      if (next == schedule->active.end() || e.due < next->second.due ||
          (e.due == next->second.due && e.order < next->second.order))
        next = it;
    }
    if (next == schedule->active.end()) break;
    Schedule::Entry& entry = next->second;
    schedule->elapsed = std::max(schedule->elapsed, entry.due);
    auto fire = entry.fire;
    if (entry.repeating) {
      // A zero interval still moves on, so a repeating timer cannot spin forever.
      entry.due += std::max<qint64>(entry.interval, 1);
    } else {
      schedule->active.erase(next);
    }
    fire();
  }
  schedule->elapsed = target;
}

void ManualClock::setNow(const QDateTime& now) {
  schedule_->wallOffset = schedule_->start.msecsTo(now.toUTC()) - schedule_->elapsed;
}

int ManualClock::activeTimerCount() const { return static_cast<int>(schedule_->active.size()); }

}  // namespace lk
