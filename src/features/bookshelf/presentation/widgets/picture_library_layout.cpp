#include "features/bookshelf/presentation/widgets/picture_library_layout.h"

#include "app/themes/responsive_helper.h"

#include <algorithm>
#include <cmath>

namespace lk {

int PictureLibraryLayout::columns(double windowWidth, double width) {
  if (ResponsiveHelper::isTabletOrDesktop(windowWidth)) {
    if (width >= 1400) return 6;
    if (width >= 1100) return 5;
    if (width >= 768) return 4;
    if (width >= 600) return 3;
    return 2;
  }
  return width < 240 ? 1 : 2;
}

double PictureLibraryLayout::cardWidth(int columns, double width) {
  const int n = std::max(1, columns);
  return (width - (n + 1) * kGridSpacing) / n;
}

double PictureLibraryLayout::cardHeight(int columns, double width, double textScale) {
  return cardWidth(columns, width) / 1.2 + kTitleRoom + 2 * 1.2 * std::max(0.0, 13 * textScale - 13);
}

double PictureLibraryLayout::directoryWidth(double windowWidth, double contentWidth) {
  if (ResponsiveHelper::isTabletOrDesktop(windowWidth)) return 184;
  return contentWidth > 380 ? 132 : 120;
}

double PictureLibraryLayout::directoryItemHeight(double fontSize, double textScale, double lineHeight) {
  return std::max(kDirectoryItemMinHeight, fontSize * textScale * lineHeight + 12);
}

bool PictureLibraryLayout::scrolls(double overflow, double availableWidth, bool animationsAllowed) {
  return overflow > 1 && animationsAllowed && availableWidth > 0;
}

int PictureLibraryLayout::cycleMs(double overflow) {
  const double seconds = std::max(6.0, overflow * 2 / 24 + 2);
  return static_cast<int>(std::lround(seconds * 1000));
}

double PictureLibraryLayout::easeInOut(double x) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  // Solve the curve's x(s) = x for s by bisection, then return y(s).
  const auto bezier = [](double p1, double p2, double s) {
    const double u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
  };
  double lo = 0;
  double hi = 1;
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    if (bezier(0.42, 0.58, mid) < x)
      lo = mid;
    else
      hi = mid;
  }
  return bezier(0.0, 1.0, (lo + hi) / 2);
}

double PictureLibraryLayout::scrollProgress(double t) {
  if (t < 0.12) return 0;
  if (t <= 0.45) return easeInOut((t - 0.12) / 0.33);
  if (t < 0.57) return 1;
  if (t <= 0.9) return 1 - easeInOut((t - 0.57) / 0.33);
  return 0;
}

}  // namespace lk
