#pragma once
// Moving a long list (a Flickable, ListView or GridView) to either end and
// telling whether an item of it is fully in its view: for the checks that a
// list makes its rows only near the view.
#include <QQuickItem>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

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

// A long list at either end: at the end its last row (named `last`) is fully
// in the view and its first (`first`) no longer exists; back at the top the
// first is there again. `find` looks an item up by name, `settle` lets the view
// catch up, `atEnd` runs while the list is at its end (a screenshot).
inline void expectOnlyRowsNearTheView(QQuickItem* list, const QString& first, const QString& last,
                                      const std::function<QQuickItem*(const QString&)>& find,
                                      const std::function<void()>& settle, const std::function<void()>& atEnd = {}) {
  ASSERT_TRUE(list);
  scrollListToEnd(list);
  settle();
  scrollListToEnd(list);  // a view that estimates its height knows it now
  settle();
  ASSERT_TRUE(find(last)) << last.toStdString();
  EXPECT_TRUE(shownInList(find(last), list)) << last.toStdString();
  if (atEnd) atEnd();
  EXPECT_FALSE(find(first)) << first.toStdString();
  scrollListToTop(list);
  settle();
  ASSERT_TRUE(find(first)) << first.toStdString();
  EXPECT_TRUE(shownInList(find(first), list)) << first.toStdString();
}

}  // namespace lk::test
