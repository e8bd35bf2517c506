#include "shared/widgets/modal_route_item.h"

namespace lk {

ModalRouteItem::ModalRouteItem(QQuickItem* parent) : QQuickItem(parent) {}

void ModalRouteItem::setIsSheet(bool sheet) {
  if (isSheet_ == sheet) return;
  isSheet_ = sheet;
  Q_EMIT isSheetChanged();
}

void ModalRouteItem::setAvailableHeight(qreal height) {
  if (qFuzzyCompare(availableHeight_, height)) return;
  availableHeight_ = height;
  Q_EMIT availableHeightChanged();
}

void ModalRouteItem::setAnimatedExit(bool animated) {
  if (animatedExit_ == animated) return;
  animatedExit_ = animated;
  Q_EMIT animatedExitChanged();
}

void ModalRouteItem::attach(Router* router) { router_ = router; }

void ModalRouteItem::close(const QVariant& result) {
  if (router_) router_->popPage(this, result);
}

bool ModalRouteItem::isCurrent() const {
  if (!router_ || router_->stack().empty()) return false;
  return router_->stack().back()->view == this;
}

void ModalRouteItem::dismiss() {
  if (dismissing_) return;
  dismissing_ = true;
  Q_EMIT dismissingChanged();
  if (animatedExit_)
    Q_EMIT dismissRequested();
  else
    finishDismiss();
}

void ModalRouteItem::finishDismiss() {
  if (dismissedOnce_) return;
  dismissedOnce_ = true;
  Q_EMIT dismissed();
}

ModalRouteItem* ModalRouteItem::nearest(const QQuickItem* item) {
  for (QQuickItem* it = const_cast<QQuickItem*>(item); it != nullptr; it = it->parentItem())
    if (auto* route = qobject_cast<ModalRouteItem*>(it)) return route;
  return nullptr;
}

}  // namespace lk
