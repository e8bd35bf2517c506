#include "shared/widgets/skeleton_layout.h"

#include <algorithm>
#include <cmath>

namespace lk {

int SkeletonLayout::collectionBookCount(qreal width) {
  const qreal count = std::floor(width / 62);
  if (!std::isfinite(count)) return 1;
  return std::clamp(int(count), 1, 5);
}

QVariantList SkeletonLayout::textLineWidths(qreal width, qreal widthFactor, int lineCount, qreal lastLineWidthFactor) {
  QVariantList widths;
  for (int i = 0; i < lineCount; ++i) {
    const bool last = lineCount > 1 && i == lineCount - 1;
    widths.append(width * widthFactor * (last ? lastLineWidthFactor : 1.0));
  }
  return widths;
}

int SkeletonLayout::footerRow(bool hasMore, bool isLoadingMore, bool hasItems) {
  if (isLoadingMore) return FooterLoading;
  if (hasMore) return FooterHasMore;
  if (hasItems) return FooterNoMore;
  return FooterNone;
}

}  // namespace lk
