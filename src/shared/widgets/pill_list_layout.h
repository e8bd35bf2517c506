#pragma once
// Size maths of the pill list (GenericPillList.qml): pill widths, whether the
// pills fit on one line, the height a pinned header must reserve.
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lk {

class PillListLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static constexpr qreal kPillHeight = 32;
  static constexpr qreal kSpacing = 8;
  static constexpr qreal kDefaultBottomPadding = 16;
  static constexpr qreal kDefaultHorizontalPadding = 32;

  using QObject::QObject;

  // The quick estimate: 7 px per text unit up to code 127, 13 above, plus the
  // side padding (24) and 4, plus 26 for a leading view.
  Q_INVOKABLE static qreal estimateWidth(const QString& label, bool hasLeading);
  // The measured width: the label laid out at 13 px (bold when selected,
  // medium otherwise), plus 24, plus 26 for a leading view, plus 2 for the
  // border of an unselected pill.
  Q_INVOKABLE static qreal measuredWidth(const QString& label, bool hasLeading, bool selected);
  // The label's own width at 13 px in the app's face.
  Q_INVOKABLE static qreal labelWidth(const QString& label, bool selected);

  // The pills' widths added up with 8 px between neighbours.
  Q_INVOKABLE static qreal totalWidth(const QVariantList& widths);
  // Whether the pills fit on one line of `available` width (equal still fits).
  Q_INVOKABLE static bool fits(const QVariantList& widths, qreal available);
  // The width the pills may take: the parent's width (the screen's when the
  // parent offers none) with anchored expansion, else always the screen's,
  // minus the horizontal padding.
  Q_INVOKABLE static qreal availableWidth(bool anchoredExpansion, qreal parentWidth, qreal screenWidth,
                                          qreal horizontalPadding);
  // The height a list of `count` pills takes: 0 when empty, else one row and
  // the default bottom padding (48). The list never grows past one row, so
  // the width does not matter.
  Q_INVOKABLE static qreal calculateExpectedHeight(int count, qreal availableWidth = 0);
};

}  // namespace lk
