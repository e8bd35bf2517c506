#pragma once
// Where the floating mini player sits: its home (flush left, its 54-high box
// ending 108 above the bottom inset) and where a drag ends up (the nearer
// side, the height clamped between the top inset + 16 and the home height).
// Positions are the box's top-left corner in the host's coordinates.
#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

namespace lk {

class MiniPlayerLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  static constexpr double kBoxWidth = 94;
  static constexpr double kBoxHeight = 54;
  static constexpr double kBodyWidth = 88;
  static constexpr double kHomeOffset = 162;  // 48 + 92 + 16 + 6 above the bottom inset
  static constexpr double kTopMargin = 16;

  Q_INVOKABLE static QPointF homePosition(double windowHeight, double bottomInset);
  // In a window too short for both bounds the home height wins, so the
  // player never ends below its home.
  Q_INVOKABLE static QPointF snapped(double x, double y, double windowWidth, double windowHeight, double topInset,
                                     double bottomInset);
};

}  // namespace lk
