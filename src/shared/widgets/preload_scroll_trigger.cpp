#include "shared/widgets/preload_scroll_trigger.h"

#include <cmath>

namespace lk {

namespace {

bool isFlickable(const QObject* item) { return item->inherits("QQuickFlickable"); }

qreal number(const QObject* item, const char* name) { return item->property(name).toReal(); }

}  // namespace

PreloadScrollTrigger::PreloadScrollTrigger(QObject* parent) : QObject(parent) {}

void PreloadScrollTrigger::setHasMore(bool hasMore) {
  if (hasMore_ == hasMore) return;
  const bool ranOut = hasMore_ && !hasMore;
  hasMore_ = hasMore;
  if (ranOut) setAsked(false);
  Q_EMIT hasMoreChanged();
}

void PreloadScrollTrigger::setIsLoadingMore(bool loading) {
  if (isLoadingMore_ == loading) return;
  const bool loadEnded = isLoadingMore_ && !loading;
  isLoadingMore_ = loading;
  if (loadEnded) setAsked(false);
  Q_EMIT isLoadingMoreChanged();
}

void PreloadScrollTrigger::setPreloadDistance(qreal distance) {
  if (qFuzzyCompare(preloadDistance_, distance)) return;
  preloadDistance_ = distance;
  Q_EMIT preloadDistanceChanged();
}

void PreloadScrollTrigger::setAsked(bool asked) {
  if (asked_ == asked) return;
  asked_ = asked;
  Q_EMIT askedChanged();
}

void PreloadScrollTrigger::setTarget(QQuickItem* target) {
  if (target_ == target) return;
  for (const QObject* item : watched_) disconnect(item, nullptr, this, nullptr);
  watched_.clear();
  flickables_.clear();
  target_ = target;
  if (target_) watchTree(target_);
  Q_EMIT targetChanged();
}

void PreloadScrollTrigger::scrollUpdated(qreal maxScrollExtent, qreal offset) {
  const qreal remaining = maxScrollExtent - offset;
  if (std::isnan(remaining) || remaining >= preloadDistance_) return;
  if (!hasMore_ || isLoadingMore_ || asked_) return;
  setAsked(true);
  Q_EMIT loadMore();
}

void PreloadScrollTrigger::watchTree(QQuickItem* item) {
  if (item == nullptr || !watched_.insert(item).second) return;
  connect(item, &QQuickItem::childrenChanged, this, &PreloadScrollTrigger::childrenChanged);
  connect(item, &QObject::destroyed, this, &PreloadScrollTrigger::forget);
  if (isFlickable(item) && flickables_.insert(item).second) {
    connect(item, SIGNAL(contentYChanged()), this, SLOT(verticalMoved()));
    connect(item, SIGNAL(contentXChanged()), this, SLOT(horizontalMoved()));
  }
  for (QQuickItem* child : item->childItems()) watchTree(child);
}

void PreloadScrollTrigger::forget(QObject* item) {
  watched_.erase(item);
  flickables_.erase(item);
}

void PreloadScrollTrigger::childrenChanged() {
  if (auto* item = qobject_cast<QQuickItem*>(sender()))
    for (QQuickItem* child : item->childItems()) watchTree(child);
}

void PreloadScrollTrigger::verticalMoved() {
  if (auto* flickable = qobject_cast<QQuickItem*>(sender())) flickableMoved(flickable, Qt::Vertical);
}

void PreloadScrollTrigger::horizontalMoved() {
  if (auto* flickable = qobject_cast<QQuickItem*>(sender())) flickableMoved(flickable, Qt::Horizontal);
}

void PreloadScrollTrigger::flickableMoved(QQuickItem* flickable, Qt::Orientation axis) {
  const bool vertical = axis == Qt::Vertical;
  const qreal origin = number(flickable, vertical ? "originY" : "originX");
  const qreal content = number(flickable, vertical ? "contentHeight" : "contentWidth");
  const qreal leading = number(flickable, vertical ? "topMargin" : "leftMargin");
  const qreal trailing = number(flickable, vertical ? "bottomMargin" : "rightMargin");
  const qreal viewport = vertical ? flickable->height() : flickable->width();
  const qreal offset = number(flickable, vertical ? "contentY" : "contentX");
  const qreal minExtent = origin - leading;
  const qreal maxExtent = origin + content + trailing - viewport;
  // Content that fits its view does not scroll; dragging it only bounces.
  if (maxExtent <= minExtent) return;
  scrollUpdated(maxExtent, offset);
}

}  // namespace lk
