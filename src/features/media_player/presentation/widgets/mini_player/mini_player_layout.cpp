#include "features/media_player/presentation/widgets/mini_player/mini_player_layout.h"

#include <algorithm>

namespace lk {

QPointF MiniPlayerLayout::homePosition(double windowHeight, double bottomInset) {
  return {0.0, windowHeight - bottomInset - kHomeOffset};
}

QPointF MiniPlayerLayout::snapped(double x, double y, double windowWidth, double windowHeight, double topInset,
                                  double bottomInset) {
  const double snappedX = x + kBodyWidth / 2 >= windowWidth / 2 ? windowWidth - kBoxWidth : 0.0;
  const double bottom = windowHeight - bottomInset - kHomeOffset;
  const double top = std::min(topInset + kTopMargin, bottom);
  return {snappedX, std::clamp(y, top, bottom)};
}

}  // namespace lk
