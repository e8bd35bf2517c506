#include "features/bookshelf/presentation/widgets/bookshelf_home_layout.h"

#include <algorithm>
#include <cmath>

namespace lk {

double BookshelfHomeLayout::previewRowHeight(double textScale) {
  const double growth = std::max(0.0, 13.0 * textScale - 13.0);
  return kPreviewRowHeight + growth * 18.0 / 13.0;
}

int BookshelfHomeLayout::loadingPlaceholderCount(double availableWidth) {
  if (!(availableWidth > 0)) return 0;
  return static_cast<int>(std::ceil(availableWidth / (kPreviewCardWidth + kPreviewSpacing)));
}

double BookshelfHomeLayout::entryTileWidth(double innerWidth) { return std::max(0.0, innerWidth) / 5.0; }

double BookshelfHomeLayout::listBottomPadding(double windowWidth) { return windowWidth >= 768 ? 116 : 12; }

}  // namespace lk
