#pragma once
// The root item of a modal route shown in the router's overlay (adaptive
// modal, notice, confirmation, the reader's modal, the settings page). It
// knows its router entry, so content inside it can close the modal with a
// value, ask whether the modal is still the top route, and play an exit
// animation before the view removes it.
#include "platform/router/router.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace lk {

class ModalRouteItem : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  // True when the content is shown as a bottom sheet; fixed when the route is made.
  Q_PROPERTY(bool isSheet READ isSheet WRITE setIsSheet NOTIFY isSheetChanged)
  // The height the content's card may take (window minus the route's insets).
  Q_PROPERTY(qreal availableHeight READ availableHeight WRITE setAvailableHeight NOTIFY availableHeightChanged)
  // Set by routes that animate their exit: the view then waits for dismissed().
  Q_PROPERTY(bool animatedExit READ animatedExit WRITE setAnimatedExit NOTIFY animatedExitChanged)
  Q_PROPERTY(bool dismissing READ dismissing NOTIFY dismissingChanged)

 public:
  explicit ModalRouteItem(QQuickItem* parent = nullptr);

  bool isSheet() const { return isSheet_; }
  void setIsSheet(bool sheet);
  qreal availableHeight() const { return availableHeight_; }
  void setAvailableHeight(qreal height);
  bool animatedExit() const { return animatedExit_; }
  void setAnimatedExit(bool animated);
  bool dismissing() const { return dismissing_; }

  // Binds the item to the router that shows it (from the page's created hook).
  void attach(Router* router);
  Router* router() const { return router_; }

  // Pops this modal's route with a result (nothing happens unless it is the top route).
  Q_INVOKABLE void close(const QVariant& result = QVariant());
  // Whether this modal is the router's top route.
  Q_INVOKABLE bool isCurrent() const;
  // Asked by the view when the route was popped: plays the exit, then dismissed().
  Q_INVOKABLE void dismiss();
  // Called by the route's QML when its exit animation has ended.
  Q_INVOKABLE void finishDismiss();

  // The nearest modal route at or above `item`, or null.
  static ModalRouteItem* nearest(const QQuickItem* item);

 Q_SIGNALS:
  void isSheetChanged();
  void availableHeightChanged();
  void animatedExitChanged();
  void dismissingChanged();
  void dismissRequested();
  void dismissed();

 private:
  QPointer<Router> router_;
  bool isSheet_ = false;
  qreal availableHeight_ = 0;
  bool animatedExit_ = false;
  bool dismissing_ = false;
  bool dismissedOnce_ = false;
};

}  // namespace lk
