// The orientation observer: the visible page's wish reaches the platform once
// per frame and only when it changes; dialogs are passed over; a refused
// request is asked again.
#include "app/routes/app_orientation_observer.h"
#include "platform/frame/frame_scheduler.h"
#include "tests/support/test_helpers.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

using O = DeviceOrientation;

class RecordingOrientations : public PreferredOrientations {
 public:
  QCoro::Task<void> set(std::vector<DeviceOrientation> orientations) override {
    requests.push_back(orientations);
    if (failNext) {
      failNext = false;
      throw OrientationPlatformError("refused");
    }
    co_return;
  }
  std::vector<std::vector<DeviceOrientation>> requests;
  bool failNext = false;
};

RouteInfo page(int id) { return RouteInfo{id, QString("p%1").arg(id), "/", RouteKind::Page}; }
RouteInfo dialog(int id) { return RouteInfo{id, "dialog", "/", RouteKind::Dialog}; }

class AppOrientationObserverTest : public ::testing::Test {
 protected:
  ManualFrameScheduler frames;
  RecordingOrientations platform;
  QSizeF size{1280, 720};
  AppOrientationObserver observer{[this] { return size; }, &frames, &platform};
  const std::vector<O> all = AppOrientationObserver::defaultOrientations();
  const std::vector<O> landscape = {O::landscapeLeft, O::landscapeRight};
};

TEST_F(AppOrientationObserverTest, AWebPageAskingForLandscapeGetsItWhileVisibleAndDialogsChangeNothing) {
  const RouteInfo home = page(1), web = page(2), sheet = dialog(3);
  observer.didPush(home, nullptr);
  frames.pumpFrame();
  EXPECT_EQ(platform.requests, (std::vector<std::vector<O>>{all})) << "the home page asks for all four";

  observer.didPush(web, &home);
  observer.setPageOrientations(web.id, landscape);
  frames.pumpFrame();
  observer.didPush(sheet, &web);
  frames.pumpFrame();
  observer.didPop(sheet, &web);
  frames.pumpFrame();
  EXPECT_EQ(platform.requests, (std::vector<std::vector<O>>{all, landscape}));

  observer.setPageOrientations(web.id, landscape);
  EXPECT_FALSE(frames.hasPendingCallbacks()) << "the same wish twice schedules nothing";
  observer.didPop(web, &home);
  frames.pumpFrame();
  EXPECT_EQ(platform.requests, (std::vector<std::vector<O>>{all, landscape, all}));
}

TEST_F(AppOrientationObserverTest, ManyChangesInOneFrameMakeOneRequest) {
  const RouteInfo home = page(1), a = page(2), b = page(3);
  observer.didPush(home, nullptr);
  frames.pumpFrame();
  observer.didPush(a, &home);
  observer.setPageOrientations(a.id, landscape);
  observer.didPush(b, &a);
  observer.setPageOrientations(b.id, {O::portraitUp});
  observer.didPop(b, &a);
  EXPECT_EQ(frames.pumpFrame(), 1);
  EXPECT_EQ(platform.requests.size(), 2u);
  EXPECT_EQ(platform.requests.back(), landscape);

  observer.didReplace(page(4), a);
  frames.pumpFrame();
  EXPECT_EQ(platform.requests.back(), all) << "the wish left with the replaced page";
}

TEST_F(AppOrientationObserverTest, ARefusedRequestIsAskedAgainAndNothingIsAskedWithoutAView) {
  size = QSizeF();
  const RouteInfo home = page(1);
  observer.didPush(home, nullptr);
  frames.pumpFrame();
  EXPECT_TRUE(platform.requests.empty()) << "no view yet";

  size = QSizeF(375, 812);
  platform.failNext = true;
  observer.setPageOrientations(home.id, landscape);
  frames.pumpFrame();
  EXPECT_FALSE(observer.lastRequested());
  observer.setPageOrientations(home.id, {O::portraitUp});
  observer.setPageOrientations(home.id, landscape);
  frames.pumpFrame();
  EXPECT_EQ(platform.requests, (std::vector<std::vector<O>>{landscape, landscape}));
}

}  // namespace
}  // namespace lk
