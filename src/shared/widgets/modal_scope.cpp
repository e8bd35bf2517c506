#include "shared/widgets/modal_scope.h"

#include "app/themes/responsive_helper.h"

namespace lk {

ModalRouteItem* ModalScope::routeOf(QQuickItem* item) { return ModalRouteItem::nearest(item); }

bool ModalScope::isSheet(QQuickItem* item, qreal windowWidth) {
  if (ModalRouteItem* route = ModalRouteItem::nearest(item)) return route->isSheet();
  return ResponsiveHelper::isMobile(windowWidth);
}

bool ModalScope::close(QQuickItem* item, const QVariant& result) {
  ModalRouteItem* route = ModalRouteItem::nearest(item);
  if (route == nullptr) return false;
  route->close(result);
  return true;
}

}  // namespace lk
