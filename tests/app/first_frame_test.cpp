// FirstFrame: when the start-up screen counts as settled. The decorations
// (shadows, blurs) wait for it; a view of that screen may hold them back
// until its first content is shown, never past the hold limit.
#include <gtest/gtest.h>

#include "app/first_frame.h"
#include "platform/frame/frame_scheduler.h"
#include "platform/time/clock.h"

#include <memory>

namespace lk {
namespace {

class FirstFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::setShared(&clock); }
  void TearDown() override {
    // The process-wide instance is left as a root view leaves it: drawn and settled.
    first().reset();
    ManualFrameScheduler last;
    first().awaitFrameOf(last);
    last.pumpFrame();
    EXPECT_TRUE(first().settled());
    Clock::setShared(nullptr);
  }
  static FirstFrame& first() { return FirstFrame::instance(); }

  ManualClock clock;
  ManualFrameScheduler frames;
};

TEST_F(FirstFrameTest, WithoutAHoldTheScreenSettlesWithItsFirstFrame) {
  first().reset();
  first().awaitFrameOf(frames);
  EXPECT_FALSE(first().drawn());
  EXPECT_FALSE(first().settled());
  frames.pumpFrame();
  EXPECT_TRUE(first().drawn());
  EXPECT_TRUE(first().settled());
}

// However the hold ends, the screen settles then, and only after its first frame.
TEST_F(FirstFrameTest, AHoldKeepsTheScreenUnsettledUntilItEnds) {
  enum class End { Release, HolderDestroyed, Limit };
  for (const End end : {End::Release, End::HolderDestroyed, End::Limit}) {
    SCOPED_TRACE(static_cast<int>(end));
    first().reset();
    auto holder = std::make_unique<QObject>();
    first().hold(holder.get());
    first().awaitFrameOf(frames);
    frames.pumpFrame();
    EXPECT_TRUE(first().drawn());
    EXPECT_FALSE(first().settled());
    clock.advance(FirstFrame::kHoldLimitMs - 1);
    EXPECT_FALSE(first().settled()) << "a hold counts up to the limit";
    switch (end) {
      case End::Release: first().release(holder.get()); break;
      case End::HolderDestroyed: holder.reset(); break;
      case End::Limit: clock.advance(1); break;
    }
    EXPECT_TRUE(first().settled());
    first().release(holder.get());  // a late release changes nothing
    EXPECT_TRUE(first().settled());
  }
}

// A hold released before the first frame leaves the screen to settle with it;
// every holder must let go.
TEST_F(FirstFrameTest, TheScreenSettlesWithTheFrameOnlyOnceEveryHolderLetGo) {
  first().reset();
  QObject early;
  QObject late;
  first().hold(&early);
  first().hold(&late);
  first().awaitFrameOf(frames);
  first().release(&early);
  EXPECT_FALSE(first().settled()) << "no frame yet";
  frames.pumpFrame();
  EXPECT_FALSE(first().settled()) << "one holder still holds";
  first().release(&late);
  EXPECT_TRUE(first().settled());
  EXPECT_EQ(clock.activeTimerCount(), 0) << "the limit is no longer kept";
}

// Later views get their decorations at once; a new root view starts over and
// drops the holds and limit of the one before.
TEST_F(FirstFrameTest, HoldsCountOnlyForTheStartUpScreenOfTheCurrentRoot) {
  first().reset();
  QObject earlierRoot;
  first().hold(&earlierRoot);
  first().reset();
  first().awaitFrameOf(frames);
  frames.pumpFrame();
  EXPECT_TRUE(first().settled()) << "the earlier root's hold was dropped";
  QObject later;
  first().hold(&later);
  EXPECT_TRUE(first().settled()) << "a hold once settled changes nothing";
  EXPECT_EQ(clock.activeTimerCount(), 0);
}

}  // namespace
}  // namespace lk
