#pragma once
// The scrolling maths of the category tab strip: whether a tab is fully in
// view, and the offset that centres it, clamped to the strip's scroll range.
// Positions are measured in the strip's viewport (the visible row).
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lk {

class BookshelfCategoryTabsLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // A tab whose left edge is at `tabLeft` in the viewport.
  Q_INVOKABLE static bool isTabVisible(qreal tabLeft, qreal tabWidth, qreal viewportWidth);
  // The offset that centres the tab (current offset + tab centre − viewport centre).
  Q_INVOKABLE static qreal centerOffset(qreal currentOffset, qreal tabLeft, qreal tabWidth, qreal viewportWidth);
  // Where to scroll to show the tab: nothing to do (-1) when every tab fits or
  // the target is within 1 of the current offset; else the centring offset
  // clamped to [0, maxOffset].
  Q_INVOKABLE static qreal scrollTarget(bool allTabsFit, qreal currentOffset, qreal tabLeft, qreal tabWidth,
                                        qreal viewportWidth, qreal maxOffset);
  // Two category lists (of maps with "id") with the same ids at every index.
  Q_INVOKABLE static bool sameCategoryIds(const QVariantList& a, const QVariantList& b);
  // The index of the first category with that id, -1 when none.
  Q_INVOKABLE static int indexOfCategory(const QVariantList& categories, const QString& id);
};

}  // namespace lk
