#include "shared/widgets/modal_layout.h"

#include "app/themes/responsive_helper.h"

#include <algorithm>
#include <cmath>

namespace lk {

bool ModalLayout::isSheet(qreal windowWidth) { return ResponsiveHelper::isMobile(windowWidth); }

qreal ModalLayout::dialogWidth(qreal availableWidth, qreal maxWidth) {
  const qreal limit = maxWidth > 0 ? maxWidth : kDefaultDialogMaxWidth;
  return std::max<qreal>(0, std::min(availableWidth, limit));
}

qreal ModalLayout::surfaceAvailableHeight(qreal routeHeight, qreal windowHeight, qreal maxHeight) {
  qreal height = (routeHeight > 0 && std::isfinite(routeHeight)) ? routeHeight : windowHeight;
  if (maxHeight > 0 && maxHeight < height) height = maxHeight;
  return std::max<qreal>(0, height);
}

bool ModalLayout::scrollsAsWhole(qreal availableHeight) { return availableHeight < kFixedHeaderMinHeight; }

qreal ModalLayout::headerHeight(qreal titleLineHeight) {
  return std::max(kHeaderMinHeight, titleLineHeight + 16);
}

ModalLayout::HeaderGeometry ModalLayout::headerGeometry(qreal width, qreal leadingWidth, qreal trailingWidth) {
  const qreal sideMax = std::max<qreal>(0, (width - 32) / 2);
  HeaderGeometry geometry;
  geometry.leadingWidth = std::clamp<qreal>(leadingWidth, 0, sideMax);
  geometry.trailingWidth = std::clamp<qreal>(trailingWidth, 0, sideMax);
  const qreal side = std::max(geometry.leadingWidth, geometry.trailingWidth);
  geometry.titleX = side;
  geometry.titleWidth = std::max<qreal>(0, width - 2 * side);
  geometry.trailingX = width - geometry.trailingWidth;
  return geometry;
}

QVariantMap ModalLayout::headerLayout(qreal width, qreal leadingWidth, qreal trailingWidth) {
  const HeaderGeometry g = headerGeometry(width, leadingWidth, trailingWidth);
  return {{QStringLiteral("leadingWidth"), g.leadingWidth},
          {QStringLiteral("trailingWidth"), g.trailingWidth},
          {QStringLiteral("titleX"), g.titleX},
          {QStringLiteral("titleWidth"), g.titleWidth},
          {QStringLiteral("trailingX"), g.trailingX}};
}

}  // namespace lk
