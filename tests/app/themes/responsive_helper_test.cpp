#include "app/themes/responsive_helper.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

TEST(ResponsiveHelperTest, LayoutAndGridFollowTheWindowWidth) {
  struct Case {
    qreal width;
    bool mobile;
    int columns;
    qreal vipGap;
    qreal vipPadding;
  };
  const Case cases[] = {
      {0, true, 2, 12, 20},     {375, true, 2, 12, 20},   {599, true, 2, 12, 20},   {599.5, true, 2, 12, 20},
      {600, true, 3, 12, 20},   {767, true, 3, 12, 20},   {767.9, true, 3, 12, 20}, {768, false, 4, 24, 24},
      {1099, false, 4, 24, 24}, {1100, false, 5, 24, 24}, {1399, false, 5, 24, 24}, {1400, false, 6, 24, 24},
      {2560, false, 6, 24, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(ResponsiveHelper::isMobile(c.width), c.mobile);
    EXPECT_EQ(ResponsiveHelper::isTabletOrDesktop(c.width), !c.mobile);
    EXPECT_EQ(ResponsiveHelper::getGridCrossAxisCount(c.width), c.columns);
    EXPECT_EQ(ResponsiveHelper::getVipCardGap(c.width), c.vipGap);
    EXPECT_EQ(ResponsiveHelper::getVipCardPadding(c.width), c.vipPadding);
    EXPECT_EQ(ResponsiveHelper::getScreenWidth(c.width), c.width);
  }
}

TEST(ResponsiveHelperTest, DesktopHasNoBottomInsetUnderTheTabBar) {
  EXPECT_EQ(ResponsiveHelper::getBottomPadding(), 0);
  EXPECT_EQ(ResponsiveHelper::getBottomNavigationHeight(), 70);
}

}  // namespace
}  // namespace lk
