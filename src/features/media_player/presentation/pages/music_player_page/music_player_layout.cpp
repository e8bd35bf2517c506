#include "features/media_player/presentation/pages/music_player_page/music_player_layout.h"

#include "app/themes/responsive_helper.h"

#include <algorithm>

namespace lk {

namespace {

// clamp that tolerates an upper bound below the lower one (a window narrower
// than the margins): the lower bound wins.
double musicLayoutClamp(double value, double low, double high) { return std::max(low, std::min(value, high)); }

}  // namespace

double MusicPlayerLayout::centreSize(double windowWidth, double windowHeight, double topInset, double bottomInset) {
  const double free = (windowHeight - topInset - bottomInset - kReservedHeight) * 0.7;
  if (ResponsiveHelper::isMobile(windowWidth)) {
    const double size = musicLayoutClamp(musicLayoutClamp(free, 0, windowWidth - 48), 0, kPhoneMaxCentreSize);
    return size < kMinCentreSize ? 0 : size;
  }
  return musicLayoutClamp(musicLayoutClamp(free, 0, windowWidth * 0.6 - 64), kMinCentreSize, kTabletMaxCentreSize);
}

}  // namespace lk
