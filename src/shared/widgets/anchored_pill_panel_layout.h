#pragma once
// Size maths of the anchored pill panel (AnchoredPillPanel.qml): how far the
// panel may grow below its row, and how much of it the opening reveals.
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lk {

class AnchoredPillPanelLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  // Below this the panel does not open.
  static constexpr qreal kMinimumHeight = 32;

  using QObject::QObject;

  // The panel's greatest height for a row whose top edge is at `top` on a
  // screen `screenHeight` high: at most half the screen, and it keeps 8 px
  // and `bottomInset` free above the usable bottom (the screen less the
  // larger of the bottom system inset and the keyboard, and no lower than
  // the page frame's bottom edge when `frameBottom` is 0 or more).
  Q_INVOKABLE static qreal maximumHeight(qreal top, qreal screenHeight, qreal bottomSystemInset, qreal keyboardInset,
                                         qreal frameBottom, qreal bottomInset);
  Q_INVOKABLE static bool canOpen(qreal maximumHeight) { return maximumHeight >= kMinimumHeight; }
  // The part of the panel shown from its top while it opens (t from 0 to 1):
  // at 0 exactly the collapsed row, at 1 all of it.
  Q_INVOKABLE static qreal revealedHeight(qreal collapsedHeight, qreal panelHeight, qreal t);
};

}  // namespace lk
