#include "app/themes/screen_metrics.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

namespace lk {
namespace {

TEST(ScreenMetricsTest, FactorsOfWindowSizes) {
  struct Case {
    QSizeF window;
    qreal width;
    qreal height;
  };
  const Case cases[] = {
      {{375, 812}, 1, 1},
      {{750, 1624}, 2, 2},
      {{1280, 720}, 1280.0 / 375, 720.0 / 812},
      {{375, 700}, 1, 700.0 / 812},
      // Short windows: the height counts as at least 700.
      {{375, 500}, 1, 700.0 / 812},
      {{1920, 400}, 1920.0 / 375, 700.0 / 812},
      {{300, 1000}, 0.8, 1000.0 / 812},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height());
    const ScreenMetrics::Factors f = ScreenMetrics::factorsFor(c.window);
    EXPECT_DOUBLE_EQ(f.width, c.width);
    EXPECT_DOUBLE_EQ(f.height, c.height);
    EXPECT_DOUBLE_EQ(f.text, c.width) << "font sizes follow the width";
    EXPECT_DOUBLE_EQ(f.radius, std::min(c.width, c.height));
  }
}

class ScreenMetricsInstanceTest : public testing::Test {
 protected:
  void TearDown() override { metrics.setWindowSize(ScreenMetrics::kDesignSize); }
  ScreenMetrics& metrics = ScreenMetrics::instance();
};

TEST_F(ScreenMetricsInstanceTest, UnitsScaleWithTheWindow) {
  metrics.setWindowSize(1280, 720);
  EXPECT_DOUBLE_EQ(metrics.screenWidth(), 1280);
  EXPECT_DOUBLE_EQ(metrics.screenHeight(), 720);
  EXPECT_DOUBLE_EQ(metrics.w(24), 24 * 1280.0 / 375);
  EXPECT_DOUBLE_EQ(metrics.h(12), 12 * 720.0 / 812);
  EXPECT_DOUBLE_EQ(metrics.sp(16), 16 * 1280.0 / 375);
  EXPECT_DOUBLE_EQ(metrics.r(18), 18 * 720.0 / 812);
}

TEST_F(ScreenMetricsInstanceTest, NotifiesOnlyWhenTheSizeChanges) {
  QSignalSpy changed(&metrics, &ScreenMetrics::metricsChanged);
  metrics.setWindowSize(800, 600);
  metrics.setWindowSize(800, 600);
  EXPECT_EQ(changed.count(), 1);
  metrics.setWindowSize(800, 601);
  metrics.setWindowSize(801, 601);
  EXPECT_EQ(changed.count(), 3);
}

TEST_F(ScreenMetricsInstanceTest, IgnoresEmptyAndInvalidSizes) {
  metrics.setWindowSize(750, 1624);
  QSignalSpy changed(&metrics, &ScreenMetrics::metricsChanged);
  for (const QSizeF size :
       {QSizeF(0, 812), QSizeF(375, 0), QSizeF(-1, 812), QSizeF(qQNaN(), 812), QSizeF(375, qInf())}) {
    metrics.setWindowSize(size);
  }
  EXPECT_EQ(changed.count(), 0);
  EXPECT_DOUBLE_EQ(metrics.scaleWidth(), 2);
  EXPECT_DOUBLE_EQ(metrics.scaleHeight(), 2);
}

}  // namespace
}  // namespace lk
