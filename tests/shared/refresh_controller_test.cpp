// Pull-to-refresh state: pull past 70 and release to refresh, loading at the
// list's end, the indicator texts, and the last-update time.
#include "shared/widgets/refresh_controller.h"

#include "platform/time/clock.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace lk {
namespace {

class RefreshControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::setShared(&clock); }
  void TearDown() override { Clock::setShared(nullptr); }
  ManualClock clock{QDateTime(QDate(2024, 5, 1), QTime(9, 5), Qt::LocalTime).toUTC()};
};

TEST_F(RefreshControllerTest, PullingPastTheTriggerAndReleasingRefreshes) {
  RefreshController controller;
  QSignalSpy refreshes(&controller, &RefreshController::refreshRequested);
  controller.headerPulled(40);
  EXPECT_EQ(controller.headerText(), QString("下拉刷新"));
  controller.headerPulled(69.5);
  controller.headerReleased();
  EXPECT_EQ(refreshes.count(), 0);

  controller.headerPulled(70);
  EXPECT_EQ(controller.headerText(), QString("释放刷新"));
  controller.headerReleased();
  EXPECT_EQ(refreshes.count(), 1);
  EXPECT_EQ(controller.headerText(), QString("刷新中..."));
  controller.headerReleased();
  controller.callRefresh();
  EXPECT_EQ(refreshes.count(), 1);

  clock.advance(12 * 60 * 1000);
  controller.finishRefresh(RefreshController::Failure);
  EXPECT_EQ(controller.headerText(), QString("刷新失败"));
  EXPECT_EQ(controller.lastUpdatedText(), QString("上次更新 9:17"));
  controller.headerPulled(0);  // the list sprang back
  EXPECT_EQ(controller.headerMode(), RefreshController::Inactive);
}

TEST_F(RefreshControllerTest, TheLastUpdateStartsAtCreation) {
  RefreshController controller;
  EXPECT_EQ(controller.lastUpdatedText(), QString("上次更新 9:05"));
}

TEST_F(RefreshControllerTest, ReachingTheEndLoadsUntilNothingMoreComes) {
  RefreshController controller;
  QSignalSpy loads(&controller, &RefreshController::loadRequested);
  controller.endReached();
  controller.endReached();
  EXPECT_EQ(loads.count(), 1);
  EXPECT_EQ(controller.footerText(), QString("加载中..."));
  controller.finishLoad(RefreshController::Success);
  controller.endReached();
  EXPECT_EQ(loads.count(), 2);
  controller.finishLoad(RefreshController::NoMoreData);
  EXPECT_EQ(controller.footerText(), QString("没有更多了"));
  controller.endReached();
  EXPECT_EQ(loads.count(), 2);
  controller.resetFooter();
  controller.endReached();
  EXPECT_EQ(loads.count(), 3);
  controller.finishLoad(RefreshController::Failure);
  EXPECT_EQ(controller.footerText(), QString("加载失败"));
}

}  // namespace
}  // namespace lk
