#include "platform/frame/frame_scheduler.h"

#include <gtest/gtest.h>
#include <QQuickWindow>
#include <QTest>

namespace lk {
namespace {

TEST(QuickFrameSchedulerUiTest, RunsAfterTheWindowsNextFrame) {
  QQuickWindow window;
  window.resize(200, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  int frames = 0;
  QObject::connect(
      &window, &QQuickWindow::frameSwapped, &window, [&] { ++frames; }, Qt::DirectConnection);
  (void)QTest::qWaitFor([&] { return frames > 0; }, 1000);  // let the first frame pass
  frames = 0;

  QuickFrameScheduler scheduler(&window);
  int framesSeen = -1;
  scheduler.addPostFrameCallback([&] { framesSeen = frames; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return framesSeen >= 0; }, 2000));
  EXPECT_GE(framesSeen, 1);
}

TEST(QuickFrameSchedulerUiTest, AHiddenWindowDoesNotHoldCallbacksBack) {
  QQuickWindow window;  // never shown, so never exposed
  QuickFrameScheduler scheduler(&window);
  bool ran = false;
  scheduler.addPostFrameCallback([&] { ran = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 1000));
}

}  // namespace
}  // namespace lk
