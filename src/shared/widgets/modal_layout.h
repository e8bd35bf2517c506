#pragma once
// Layout rules of the adaptive modals: which form a window gets, how wide a
// dialog may be, how tall a surface may be and when it scrolls as a whole,
// and where the header puts its title between the two side controls.
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace lk {

class ModalLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static constexpr qreal kDefaultDialogMaxWidth = 560;
  // Dialog form: padding around the card on every side.
  static constexpr qreal kDialogInset = 16;
  // Below this available height the surface scrolls header, body and footer together.
  static constexpr qreal kFixedHeaderMinHeight = 240;
  static constexpr qreal kHeaderMinHeight = 56;
  static constexpr qreal kHeaderSidePadding = 16;

  struct HeaderGeometry {
    qreal leadingWidth = 0;
    qreal trailingWidth = 0;
    qreal titleX = 0;
    qreal titleWidth = 0;
    qreal trailingX = 0;
    bool operator==(const HeaderGeometry&) const = default;
  };

  using QObject::QObject;

  // Below the tablet breakpoint a modal is a bottom sheet.
  Q_INVOKABLE static bool isSheet(qreal windowWidth);
  // The dialog's width within `availableWidth`: at most `maxWidth`, or 560 when it is not positive.
  Q_INVOKABLE static qreal dialogWidth(qreal availableWidth, qreal maxWidth);
  // The height a surface may take: the route's height, or the window's when the
  // route gives none (not positive), lowered to `maxHeight` when that is positive and smaller.
  Q_INVOKABLE static qreal surfaceAvailableHeight(qreal routeHeight, qreal windowHeight, qreal maxHeight);
  Q_INVOKABLE static bool scrollsAsWhole(qreal availableHeight);
  // The title's one-line height plus 16, at least 56.
  Q_INVOKABLE static qreal headerHeight(qreal titleLineHeight);
  // Header of inner width W whose side controls want the given widths: each
  // side gets at most (W - 32) / 2, and the title is centred on the whole
  // header between the wider of the two.
  static HeaderGeometry headerGeometry(qreal width, qreal leadingWidth, qreal trailingWidth);
  Q_INVOKABLE static QVariantMap headerLayout(qreal width, qreal leadingWidth, qreal trailingWidth);
};

}  // namespace lk
