#include "shared/widgets/anchored_pill_panel_layout.h"

#include <algorithm>

namespace lk {

qreal AnchoredPillPanelLayout::maximumHeight(qreal top, qreal screenHeight, qreal bottomSystemInset,
                                             qreal keyboardInset, qreal frameBottom, qreal bottomInset) {
  qreal bottom = screenHeight - std::max(bottomSystemInset, keyboardInset);
  if (frameBottom >= 0) bottom = std::min(bottom, frameBottom);
  return std::min(screenHeight * 0.5, bottom - bottomInset - top - 8);
}

qreal AnchoredPillPanelLayout::revealedHeight(qreal collapsedHeight, qreal panelHeight, qreal t) {
  const qreal c = std::min(collapsedHeight, panelHeight);
  return c + (panelHeight - c) * std::clamp(t, 0.0, 1.0);
}

}  // namespace lk
