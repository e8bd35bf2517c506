#pragma once
// Layout breakpoints of the app: below 768 logical pixels of window width the
// phone layout (docked tab bar), from 768 the tablet and desktop layout.
// Every function takes the window's logical width; the same functions are
// callable from QML (`ResponsiveHelper.isMobile(Window.width)`), where passing
// a reactive width keeps bindings current.
#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace lk {

class ResponsiveHelper : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static constexpr qreal kTabletBreakpoint = 768;
  // Height of the docked tab bar's content above the bottom inset.
  static constexpr qreal kBottomNavigationContentHeight = 70;

  using QObject::QObject;

  Q_INVOKABLE static qreal getScreenWidth(qreal windowWidth);
  Q_INVOKABLE static bool isMobile(qreal windowWidth);
  Q_INVOKABLE static bool isTabletOrDesktop(qreal windowWidth);
  // 2 below 600, 3 from 600, 4 from 768, 5 from 1100, 6 from 1400.
  Q_INVOKABLE static int getGridCrossAxisCount(qreal windowWidth);
  // The system's bottom inset; desktop windows have none.
  Q_INVOKABLE static qreal getBottomPadding();
  Q_INVOKABLE static qreal getBottomNavigationHeight();
  Q_INVOKABLE static qreal getVipCardGap(qreal windowWidth);
  Q_INVOKABLE static qreal getVipCardPadding(qreal windowWidth);
};

}  // namespace lk
