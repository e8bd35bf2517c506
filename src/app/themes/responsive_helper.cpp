#include "app/themes/responsive_helper.h"

namespace lk {

qreal ResponsiveHelper::getScreenWidth(qreal windowWidth) { return windowWidth; }

bool ResponsiveHelper::isMobile(qreal windowWidth) { return windowWidth < kTabletBreakpoint; }

bool ResponsiveHelper::isTabletOrDesktop(qreal windowWidth) { return !isMobile(windowWidth); }

int ResponsiveHelper::getGridCrossAxisCount(qreal windowWidth) {
  if (windowWidth >= 1400) return 6;
  if (windowWidth >= 1100) return 5;
  if (windowWidth >= kTabletBreakpoint) return 4;
  if (windowWidth >= 600) return 3;
  return 2;
}

qreal ResponsiveHelper::getBottomPadding() { return 0; }

qreal ResponsiveHelper::getBottomNavigationHeight() { return getBottomPadding() + kBottomNavigationContentHeight; }

qreal ResponsiveHelper::getVipCardGap(qreal windowWidth) { return isTabletOrDesktop(windowWidth) ? 24 : 12; }

qreal ResponsiveHelper::getVipCardPadding(qreal windowWidth) { return isTabletOrDesktop(windowWidth) ? 24 : 20; }

}  // namespace lk
