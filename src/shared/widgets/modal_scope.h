#pragma once
// What a view inside a modal asks about the modal around it: the route (to
// close it) and whether it is shown as a bottom sheet. A view outside any
// modal route counts as a sheet in a narrow window.
#include "shared/widgets/modal_route_item.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lk {

class ModalScope : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  Q_INVOKABLE static lk::ModalRouteItem* routeOf(QQuickItem* item);
  // The route's form, or the narrow-window test of `windowWidth` without a route.
  Q_INVOKABLE static bool isSheet(QQuickItem* item, qreal windowWidth);
  // Closes the nearest modal with a result; false when there is none.
  Q_INVOKABLE static bool close(QQuickItem* item, const QVariant& result = QVariant());
};

}  // namespace lk
