// The preload wrapper's one-shot flag: it asks once per loading cycle and is
// re-armed only when a load ends or the source runs out.
#include "shared/widgets/preload_scroll_trigger.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>

namespace lk {
namespace {

struct Trigger {
  PreloadScrollTrigger trigger;
  QSignalSpy asks{&trigger, &PreloadScrollTrigger::loadMore};
  Trigger() { trigger.setHasMore(true); }
  // A scroll update `remaining` pixels before the end of a 2000 px extent.
  void scrollTo(qreal remaining) { trigger.scrollUpdated(2000, 2000 - remaining); }
};

TEST(PreloadScrollTriggerTest, AsksOnlyWithinThePreloadDistance) {
  struct Case {
    qreal remaining;
    bool asks;
  };
  for (const Case c : {Case{300, false}, Case{299, true}, Case{0, true}, Case{-40, true}, Case{1200, false}}) {
    Trigger t;
    t.scrollTo(c.remaining);
    EXPECT_EQ(t.asks.count(), c.asks ? 1 : 0) << "remaining " << c.remaining;
  }
  Trigger nan;
  nan.trigger.scrollUpdated(std::nan(""), 0);
  EXPECT_EQ(nan.asks.count(), 0);
}

TEST(PreloadScrollTriggerTest, AsksOncePerLoadingCycle) {
  Trigger t;
  t.scrollTo(100);
  t.scrollTo(10);  // flinging through the last pixels again
  EXPECT_EQ(t.asks.count(), 1);
  t.trigger.setIsLoadingMore(true);
  t.scrollTo(5);
  EXPECT_EQ(t.asks.count(), 1);
  t.trigger.setIsLoadingMore(false);  // the load ended with more to come
  t.scrollTo(200);
  EXPECT_EQ(t.asks.count(), 2);
}

TEST(PreloadScrollTriggerTest, APageThatNeverStartsLoadingIsNotAskedAgainUntilReArmed) {
  Trigger t;
  t.scrollTo(50);
  t.trigger.setPreloadDistance(400);  // other changes do not re-arm
  t.scrollTo(50);
  EXPECT_EQ(t.asks.count(), 1);

  t.trigger.setHasMore(false);  // a failed load: nothing more for now
  t.scrollTo(50);
  EXPECT_EQ(t.asks.count(), 1);
  EXPECT_FALSE(t.trigger.asked());
  t.trigger.setHasMore(true);
  t.scrollTo(50);
  EXPECT_EQ(t.asks.count(), 2);
}

TEST(PreloadScrollTriggerTest, NeverAsksWhileLoadingOrWithoutMore) {
  Trigger loading;
  loading.trigger.setIsLoadingMore(true);
  loading.scrollTo(10);
  EXPECT_EQ(loading.asks.count(), 0);

  Trigger exhausted;
  exhausted.trigger.setHasMore(false);
  exhausted.scrollTo(10);
  EXPECT_EQ(exhausted.asks.count(), 0);
}

}  // namespace
}  // namespace lk
