#pragma once
// Moving a long list (a Flickable, ListView or GridView) to either end and
// telling whether an item of it is fully in its view: for the checks that a
// list makes its rows only near the view.
#include <QQuickItem>

#include <algorithm>

namespace lk::test {

// The offset that shows the list's first row, below its top margin.
inline qreal listTopOffset(QQuickItem* list) {
  return list->property("originY").toReal() - list->property("topMargin").toReal();
}

// The offset that shows the list's last row above its bottom margin.
inline qreal listEndOffset(QQuickItem* list) {
  const qreal end = list->property("originY").toReal() + list->property("contentHeight").toReal() +
                    list->property("bottomMargin").toReal() - list->height();
  return std::max(end, listTopOffset(list));
}

inline void scrollListToEnd(QQuickItem* list) { list->setProperty("contentY", listEndOffset(list)); }
inline void scrollListToTop(QQuickItem* list) { list->setProperty("contentY", listTopOffset(list)); }

// Whether the whole of `item` lies within the list's view.
inline bool shownInList(QQuickItem* item, QQuickItem* list) {
  if (!item || !list) return false;
  const QPointF topLeft = item->mapToItem(list, QPointF(0, 0));
  return topLeft.y() >= -0.5 && topLeft.y() + item->height() <= list->height() + 0.5;
}

}  // namespace lk::test
