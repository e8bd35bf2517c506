#include "platform/time/clock.h"

#include <gtest/gtest.h>
#include <QTest>

#include <vector>

namespace lk {
namespace {

TEST(ManualClockTest, FiresTimersInTimeOrderAndRepeatingOnesEachTimeTheyFallDue) {
  ManualClock clock;
  std::vector<std::pair<char, qint64>> fired;
  auto repeating = clock.createTimer();
  auto once = clock.createTimer();
  auto tie = clock.createTimer();
  repeating->setCallback([&] { fired.emplace_back('r', clock.elapsed()); });
  once->setCallback([&] { fired.emplace_back('o', clock.elapsed()); });
  tie->setCallback([&] { fired.emplace_back('t', clock.elapsed()); });
  repeating->start(1000, true);
  once->start(1500, false);
  tie->start(2000, false);  // due with the repeating timer's 2nd tick, started later
  clock.advance(3500);
  EXPECT_EQ(fired,
            (std::vector<std::pair<char, qint64>>{{'r', 1000}, {'o', 1500}, {'r', 2000}, {'t', 2000}, {'r', 3000}}));
  EXPECT_EQ(clock.elapsed(), 3500);
  EXPECT_TRUE(repeating->isActive());
  EXPECT_FALSE(once->isActive());
  repeating->stop();
  clock.advance(5000);
  EXPECT_EQ(fired.size(), 5u);
}

TEST(ManualClockTest, ACountdownStopsAndDestroysItsTimerFromItsCallback) {
  ManualClock clock;
  auto timer = clock.createTimer();
  int left = 60;
  timer->setCallback([&] {
    if (--left == 0) timer.reset();
  });
  timer->start(1000, true);
  clock.advance(59'000);
  EXPECT_EQ(left, 1);
  clock.advance(10'000);
  EXPECT_EQ(left, 0);
  EXPECT_FALSE(timer);
  EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST(ManualClockTest, WallClockMovesWithTimeAndSetNow) {
  const QDateTime start(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
  ManualClock clock(start);
  clock.advance(61'000);
  EXPECT_EQ(clock.now(), start.addSecs(61));
  EXPECT_EQ(clock.now().timeSpec(), Qt::UTC);
  clock.setNow(start.addDays(1));
  EXPECT_EQ(clock.now(), start.addDays(1));
  EXPECT_EQ(clock.elapsed(), 61'000);  // monotonic time does not jump
}

TEST(ManualClockTest, SleepResumesWhenItsTimeHasCome) {
  ManualClock clock;
  bool woke = false;
  auto sleeper = [&]() -> QCoro::Task<> {
    co_await clock.sleep(500);
    woke = true;
  };
  auto task = sleeper();
  clock.advance(499);
  EXPECT_FALSE(woke);
  clock.advance(1);
  EXPECT_TRUE(woke);
  EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST(ClockTest, SharedClockCanBeReplaced) {
  ManualClock manual;
  Clock::setShared(&manual);
  EXPECT_EQ(&Clock::shared(), &manual);
  Clock::setShared(nullptr);
  EXPECT_NE(&Clock::shared(), &manual);
  EXPECT_EQ(Clock::shared().now().timeSpec(), Qt::UTC);
}

TEST(SystemClockTest, TimersAndSleepRunOnTheEventLoop) {
  SystemClock clock;
  auto timer = clock.createTimer();
  int ticks = 0;
  timer->setCallback([&] {
    if (++ticks == 3) timer.reset();  // destroyed inside its own callback
  });
  timer->start(5, true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 3; }, 2000));

  const qint64 before = clock.elapsed();
  QCoro::waitFor(clock.sleep(20));
  EXPECT_GE(clock.elapsed() - before, 19);
  QTest::qWait(10);
  EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace lk
