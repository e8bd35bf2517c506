#include "platform/frame/frame_scheduler.h"

#include <gtest/gtest.h>
#include <QTest>

#include <vector>

namespace lk {
namespace {

TEST(ManualFrameSchedulerTest, RunsCallbacksOnceAfterTheNextFrame) {
  ManualFrameScheduler frames;
  std::vector<int> ran;
  frames.addPostFrameCallback([&] {
    ran.push_back(1);
    frames.addPostFrameCallback([&] { ran.push_back(3); });  // waits for the frame after
  });
  frames.addPostFrameCallback([&] { ran.push_back(2); });
  EXPECT_TRUE(frames.hasPendingCallbacks());
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(frames.pumpFrame(), 2);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(frames.pumpFrame(), 1);
  EXPECT_EQ(frames.pumpFrame(), 0);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(frames.hasPendingCallbacks());
}

TEST(QuickFrameSchedulerTest, WithoutAWindowRunsOnALaterEventLoopTurn) {
  QuickFrameScheduler frames;
  int ran = 0;
  frames.addPostFrameCallback([&] { ++ran; });
  EXPECT_EQ(ran, 0);  // never synchronously
  EXPECT_TRUE(QTest::qWaitFor([&] { return ran == 1; }, 1000));
  EXPECT_FALSE(frames.hasPendingCallbacks());
}

TEST(FrameSchedulerTest, SharedSchedulerCanBeReplaced) {
  ManualFrameScheduler manual;
  FrameScheduler::setShared(&manual);
  EXPECT_EQ(&FrameScheduler::shared(), &manual);
  FrameScheduler::setShared(nullptr);
  EXPECT_NE(&FrameScheduler::shared(), &manual);
}

}  // namespace
}  // namespace lk
